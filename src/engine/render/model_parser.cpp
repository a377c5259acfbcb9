// Reading model files: extends, palettes, includes and part fields, with errors that name the
// file and the field.
#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/render/model_loader.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/read_file.h"

namespace engine {
namespace {

using nlohmann::json;
constexpr int kMaxDepth = 16;  // extends and includes deeper than this are taken for a cycle

// Carries one finished message from any depth of the recursion up to ModelLoader::Parse, which
// catches it. It does not derive from std::exception, so a catch for that type would miss it.
struct ParseFailure {
  std::string message;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ParseFailure{where + ": " + what}; }

std::string FileName(const std::string& path) { return path + ".json"; }

json ParseText(const std::string& path, const std::string& text) {
  try {
    json j = json::parse(text);
    if (!j.is_object()) Fail(FileName(path), "expected an object at the top");
    return j;
  } catch (const json::parse_error& e) {
    Fail(FileName(path), std::string("invalid JSON: ") + e.what());
  }
}

json ReadModelFile(const std::string& path) {
  std::string error;
  const auto text = ReadFile(DataFolders::ReadOnly() / FileName(path), &error);
  if (!text) Fail(FileName(path), error.empty() ? "no such model file" : error);
  return ParseText(path, *text);
}

// A file with what it extends folded in: the merged palette and the tree to build.
struct ResolvedFile {
  std::string path;
  json palette = json::object();
  json root;
};

// Folds a chain of extends from the far base inwards: the parent is resolved first, then this
// file's own entries are laid over it. Palettes merge name by name, while a root replaces the
// inherited one whole.
ResolvedFile Resolve(const std::string& path, const json& file, int depth) {
  // Depth starts at 0 in ModelLoader::Parse and grows by one per extends or include, so 16 still
  // passes and 17 fails. A file that extends itself is read 17 more times before this stops it.
  if (depth > kMaxDepth) Fail(FileName(path), "extends or includes models " + std::to_string(kMaxDepth) + " deep (a cycle?)");
  ResolvedFile out;
  out.path = path;
  if (file.contains("extends")) {
    if (!file["extends"].is_string()) Fail(FileName(path) + ": extends", "expected a model path");
    const std::string base = file["extends"];
    ResolvedFile parent = Resolve(base, ReadModelFile(base), depth + 1);
    out.palette = std::move(parent.palette);
    out.root = std::move(parent.root);
  }
  if (file.contains("palette")) {
    if (!file["palette"].is_object()) Fail(FileName(path) + ": palette", "expected an object of named colours");
    for (auto& [k, v] : file["palette"].items()) out.palette[k] = v;
  }
  if (file.contains("root")) out.root = file["root"];
  // Checked after the parent is folded in, so a file that just recolours its base may leave root
  // out.
  if (out.root.is_null()) Fail(FileName(path), "no root part (and nothing extended)");
  return out;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes out only on success. A false result is no error yet: ParseColor goes on to try "none" and
// the palette.
bool LiteralColor(const json& v, Color& out) {
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return false;
      c[i] = v[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  if (v.is_string()) {
    const std::string s = v;
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    float c[4] = {0, 0, 0, 1};
    // Takes two digits per step: "#ff8000" gives 255, 128 and 0, so c becomes 1, 0.502, 0 with
    // alpha left at 1.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      const int hi = HexDigitValue(s[i + 1]), lo = HexDigitValue(s[i + 2]);
      if (hi < 0 || lo < 0) return false;
      c[i / 2] = float(hi * 16 + lo) / 255;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}

bool IsNone(const json& v) { return v.is_string() && v.get<std::string>() == "none"; }

// nullopt for "none": the part is left out (variants switch optional parts off this way).
std::optional<Color> ParseColor(const json& v, const json& palette, const std::string& where) {
  Color c;
  if (LiteralColor(v, c)) return c;
  if (IsNone(v)) return std::nullopt;
  // A string starting with # that got this far is a malformed literal, so it skips the palette and
  // gets the general message below.
  if (v.is_string() && v.get<std::string>().rfind('#', 0) != 0) {
    const std::string name = v;
    if (!palette.contains(name)) Fail(where, "colour '" + name + "' is not in the palette");
    // The lookup goes one level deep: an entry may be a literal or "none", but the name of another
    // entry fails.
    if (IsNone(palette[name])) return std::nullopt;
    if (!LiteralColor(palette[name], c)) Fail(where, "palette colour '" + name + "' is not \"#rrggbb\" or [r, g, b]");
    return c;
  }
  Fail(where, "expected a palette name, \"#rrggbb\", [r, g, b(, a)] or \"none\"");
}

Vector3 ParseVector(const json& v, const std::string& where, bool allowScalar) {
  if (allowScalar && v.is_number()) return Vector3(v.get<float>());
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    Fail(where, allowScalar ? "expected a number or [x, y, z]" : "expected [x, y, z]");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

float ParseNumber(const json& v, const std::string& where) {
  if (!v.is_number()) Fail(where, "expected a number");
  return v.get<float>();
}

// ParsePart rejects a key missing from this list, so a new field has to be added here as well as
// read there.
const std::vector<std::string> kPartFields = {"name",  "shape",    "size",  "radius", "segments", "position",
                                              "rotation", "scale", "color", "emission", "blend",  "lit",
                                              "model", "palette",  "children"};

// False when the part is switched off by a "none" colour.
bool ParsePart(const json& j, const json& palette, const std::string& where, ModelPart& out, int depth);

// An included model becomes this part; the including part may rename, move and add to it.
bool Include(const json& j, const std::string& where, ModelPart& out, int depth) {
  if (!j["model"].is_string()) Fail(where + ".model", "expected a model path");
  const std::string path = j["model"];
  if (depth > kMaxDepth) Fail(where + ".model", "models included " + std::to_string(kMaxDepth) + " deep (a cycle?)");
  // The included file is resolved with its own palette. Colours of the including file do not reach
  // it unless the part's palette field passes them in below, where they win over entries of the
  // same name.
  ResolvedFile sub = Resolve(path, ReadModelFile(path), depth + 1);
  if (j.contains("palette")) {
    if (!j["palette"].is_object()) Fail(where + ".palette", "expected an object of named colours");
    for (auto& [k, v] : j["palette"].items()) sub.palette[k] = v;
  }
  // Errors from here on name the included file. It fills the same out as the including part, whose
  // own fields are read afterwards and so overwrite these.
  return ParsePart(sub.root, sub.palette, FileName(path) + ": root", out, depth + 1);
}

// Fills out in layers: the included model first, then the fields given here, then children, which
// go behind the included ones. A field that is not given keeps what out already holds. On false,
// out may be half filled and the caller must drop it.
bool ParsePart(const json& j, const json& palette, const std::string& where, ModelPart& out, int depth) {
  if (!j.is_object()) Fail(where, "expected a part object");
  for (auto& [key, value] : j.items())
    if (std::find(kPartFields.begin(), kPartFields.end(), key) == kPartFields.end())
      Fail(where + "." + key, "unknown field");
  // If the included root is switched off, this part goes with it; a color given here is not even
  // looked at.
  if (j.contains("model") && !Include(j, where, out, depth)) return false;

  if (j.contains("name")) {
    if (!j["name"].is_string()) Fail(where + ".name", "expected a string");
    out.name = j["name"];
  }
  if (out.name.empty()) out.name = "Part";
  if (j.contains("shape")) {
    if (!j["shape"].is_string()) Fail(where + ".shape", "expected a shape name");
    // A shape starts from the PrimitiveDesc defaults and replaces an included one whole: no size,
    // radius or segments carry over.
    PrimitiveDesc desc;
    if (!ParsePrimitiveShape(j["shape"].get<std::string>(), desc.shape))
      Fail(where + ".shape", "unknown shape '" + j["shape"].get<std::string>() +
                                 "' (box, roundedBox, sphere, cylinder, capsule, cone, torus, plane, quad, hexPrism)");
    if (j.contains("size")) desc.size = ParseVector(j["size"], where + ".size", true);
    if (j.contains("radius")) desc.radius = ParseNumber(j["radius"], where + ".radius");
    // Fractions are cut off: 12.9 becomes 12.
    if (j.contains("segments")) desc.segments = int(ParseNumber(j["segments"], where + ".segments"));
    if (desc.size.x <= 0 || desc.size.y < 0 || desc.size.z <= 0) Fail(where + ".size", "must be positive");
    out.shape = desc;
  } else {
    // Holds even when an included model brought a shape: resizing it means naming the shape again.
    for (const char* f : {"size", "radius", "segments"})
      if (j.contains(f)) Fail(where + "." + f, "given without a shape");
  }
  if (j.contains("position")) out.position = ParseVector(j["position"], where + ".position", false);
  if (j.contains("rotation")) out.rotation = ParseVector(j["rotation"], where + ".rotation", false);
  if (j.contains("scale")) out.scale = ParseVector(j["scale"], where + ".scale", true);
  if (j.contains("color")) {
    const auto c = ParseColor(j["color"], palette, where + ".color");
    if (!c) return false;
    out.color = *c;
  }
  // Here "none" means black and keeps the part, unlike color, where it removes the part.
  if (j.contains("emission")) out.emission = ParseColor(j["emission"], palette, where + ".emission").value_or(Color::Black());
  if (j.contains("blend")) {
    const std::string b = j["blend"].is_string() ? j["blend"].get<std::string>() : "";
    if (b == "opaque")
      out.blend = BlendMode::Opaque;
    else if (b == "transparent")
      out.blend = BlendMode::Transparent;
    else if (b == "additive")
      out.blend = BlendMode::Additive;
    else
      Fail(where + ".blend", "expected \"opaque\", \"transparent\" or \"additive\"");
  }
  if (j.contains("lit")) {
    if (!j["lit"].is_boolean()) Fail(where + ".lit", "expected true or false");
    out.lit = j["lit"];
  }
  if (j.contains("children")) {
    if (!j["children"].is_array()) Fail(where + ".children", "expected a list of parts");
    for (size_t i = 0; i < j["children"].size(); ++i) {
      // The depth is passed on unchanged because it counts nested models, not nested parts, whose
      // nesting ends with the file's text. A child switched off by "none" is left out without an
      // error.
      ModelPart child;
      if (ParsePart(j["children"][i], palette, where + ".children[" + std::to_string(i) + "]", child, depth))
        out.children.push_back(std::move(child));
    }
  }
  return true;
}

}  // namespace

// The caller supplies the text of the top file; whatever it extends or includes is read from disk.
// The result is a complete model or nullptr, and error, which may be null, is written just on
// failure.
std::shared_ptr<const ModelDesc> ModelLoader::Parse(const std::string& path, const std::string& text, std::string* error) {
  try {
    const ResolvedFile file = Resolve(path, ParseText(path, text), 0);
    auto model = std::make_shared<ModelDesc>();
    model->path = path;
    if (!ParsePart(file.root, file.palette, FileName(path) + ": root", model->root, 0))
      Fail(FileName(path) + ": root", "the root part is switched off by a \"none\" colour");
    return model;
  } catch (const ParseFailure& f) {
    if (error) *error = f.message;
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = FileName(path) + ": " + e.what();
  }
  return nullptr;
}

}  // namespace engine
