// itemgen [--check]
// Writes assets/Items/<name>.json for every market item and money product from its model
// (see item_template.h). Run it after changing a model under assets/models/items/; the game's
// tests fail while a template and its model disagree. --check only reports the stale ones.
#include <cstdio>
#include <string>

#include "engine/assets/resources.h"
#include "engine/runtime.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/read_file.h"
#include "itemgen/item_template.h"

namespace {

// Indented objects and lists of objects, with numbers and short lists on one line, so a
// template reads (and diffs) part by part.
void Write(const nlohmann::json& value, int depth, std::string& out) {
  const std::string indent(size_t(depth) * 2, ' '), inner(size_t(depth + 1) * 2, ' ');
  const bool flat = !value.is_structured() || (value.is_array() && (value.empty() || !value[0].is_structured()));
  if (flat) {
    out += value.dump();
  } else if (value.is_object()) {
    out += "{\n";
    size_t i = 0;
    for (auto& [key, member] : value.items()) {
      out += inner + nlohmann::json(key).dump() + ": ";
      Write(member, depth + 1, out);
      out += ++i < value.size() ? ",\n" : "\n";
    }
    out += indent + "}";
  } else {
    out += "[\n";
    for (size_t i = 0; i < value.size(); ++i) {
      out += inner;
      Write(value[i], depth + 1, out);
      out += i + 1 < value.size() ? ",\n" : "\n";
    }
    out += indent + "]";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 2 && std::string(argv[1]) == "--check";
  if (argc > 2 || (argc == 2 && !check)) {
    std::fprintf(stderr, "usage: itemgen [--check]\n");
    return 2;
  }
  engine::Runtime runtime;
  auto objects = tools::ItemObjects();
  if (!objects) {
    std::fprintf(stderr, "itemgen: %s\n", objects.error().c_str());
    return 1;
  }
  int stale = 0;
  for (const std::string& object : *objects) {
    auto document = tools::ItemTemplate(object);
    if (!document) {
      std::fprintf(stderr, "itemgen: %s\n", document.error().c_str());
      return 1;
    }
    std::string text;
    Write(*document, 0, text);
    text += "\n";
    const auto file = engine::Resources::FileOf(object);
    if (engine::ReadFile(file).value_or("") == text) continue;
    ++stale;
    if (check) {
      std::printf("stale: %s\n", file.string().c_str());
    } else if (auto written = engine::AtomicFile::Write(file, text); !written) {
      std::fprintf(stderr, "itemgen: %s: %s\n", file.string().c_str(), written.error.c_str());
      return 1;
    } else {
      std::printf("wrote %s\n", file.string().c_str());
    }
  }
  return check && stale > 0 ? 1 : 0;
}
