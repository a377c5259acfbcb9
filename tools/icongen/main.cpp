// icongen RECIPE.json OUT.png
// Draws the game's icon from a recipe of shapes (rounded boxes, circles, thick polylines), each
// painted over the ones before it with smooth edges. A bad recipe stops it naming the shape and
// field at fault, so a broken icon fails the build.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/json_values.h"
#include "engine/render/png.h"
#include "engine/storage/atomic_file.h"

namespace {

using engine::Color;
using engine::Vector2;
using nlohmann::json;

// One flat record for all three kinds: a box uses min, max and radius, a circle center and radius,
// a line width and points. ReadShape fills just the fields of its kind and Distance reads the same
// ones, so a new kind needs a branch in both.
struct Shape {
  std::string kind;  // "box", "circle" or "line"
  Vector2 min{0, 0}, max{0, 0}, center{0, 0};
  float radius = 0, width = 0;
  std::vector<Vector2> points;
  Color color;
};

// Projects p onto the line through a and b and clamps t to the segment, which gives round ends.
// From (0,0) to (10,0), the point (13,4) has t = 1.3, clamped to 1, so its distance is measured
// from (10,0) and is 5. The 1e-9 floor avoids dividing by zero when a equals b.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

// Signed distance in pixels from the shape's edge; negative inside.
float Distance(const Shape& s, Vector2 p) {
  if (s.kind == "circle") return glm::length(p - s.center) - s.radius;
  if (s.kind == "box") {
    // The box is shrunk by the radius and the distance grown back by it, which rounds the corners.
    // For (0,0) to (20,10) with radius 2, inner is (8,3); the point (20,5) gives q = (2,-3),
    // length 2, minus 2 is 0, exactly on the edge.
    const Vector2 half = (s.max - s.min) * 0.5f, inner = half - Vector2(s.radius);
    const Vector2 q = glm::abs(p - (s.min + s.max) * 0.5f) - inner;
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - s.radius;
  }
  // The nearest segment wins, so joints come out round. ReadShape demands at least two points, so
  // this starting value is replaced for any shape it accepts.
  float d = 1e9f;
  for (size_t i = 0; i + 1 < s.points.size(); ++i) d = std::min(d, SegmentDistance(p, s.points[i], s.points[i + 1]));
  return d - s.width * 0.5f;
}

// Reads one field into out; the error names the shape and field.
template <class T>
bool Read(const json& shape, const char* field, T& out, const std::string& where, std::string& error) {
  if (!shape.contains(field)) {
    error = where + "." + field + ": missing";
    return false;
  }
  const std::string why = engine::FromJson(shape[field], out);
  if (!why.empty()) error = where + "." + field + ": " + why;
  return why.empty();
}

bool ReadShape(const json& j, const std::string& where, Shape& s, std::string& error) {
  // The object test comes first because Read looks up fields by name. Read sets error when it
  // fails, so an empty error here means j was not an object; this needs error to be empty on
  // entry.
  if (!j.is_object() || !Read(j, "kind", s.kind, where, error) || !Read(j, "color", s.color, where, error)) {
    if (error.empty()) error = where + ": expected an object";
    return false;
  }
  if (s.kind == "box")
    return Read(j, "min", s.min, where, error) && Read(j, "max", s.max, where, error) &&
           Read(j, "radius", s.radius, where, error);
  if (s.kind == "circle") return Read(j, "center", s.center, where, error) && Read(j, "radius", s.radius, where, error);
  if (s.kind == "line") {
    if (!Read(j, "width", s.width, where, error)) return false;
    if (!j.contains("points") || !j["points"].is_array() || j["points"].size() < 2) {
      error = where + ".points: expected two or more [x, y] points";
      return false;
    }
    for (const json& p : j["points"]) {
      Vector2 v;
      if (const std::string why = engine::FromJson(p, v); !why.empty()) {
        error = where + ".points: " + why;
        return false;
      }
      s.points.push_back(v);
    }
    return true;
  }
  error = where + ".kind: expected \"box\", \"circle\" or \"line\", found \"" + s.kind + "\"";
  return false;
}

engine::Bitmap Paint(int size, const std::vector<Shape>& shapes) {
  engine::Bitmap image{size, size, std::vector<uint8_t>(size_t(size) * size * 4, 0)};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Vector2 p(x + 0.5f, y + 0.5f);
      float rgb[3] = {0, 0, 0}, alpha = 0;
      for (const Shape& s : shapes) {
        // Coverage falls from 1 to 0 across one pixel around the edge: distance -0.5 gives 1, 0
        // gives 0.5 and 0.5 gives 0. The colour's own alpha then scales it.
        const float a = std::clamp(0.5f - Distance(s, p), 0.0f, 1.0f) * s.color.a;
        // Also keeps next from being zero in the division below when nothing has been painted yet.
        if (a <= 0) continue;
        // "Over", in straight alpha.
        const float next = a + alpha * (1 - a);
        const float src[3] = {s.color.r, s.color.g, s.color.b};
        // Dividing by next takes the alpha weighting out again. Opaque red under blue with a = 0.5
        // gives next = 1 and (0.5, 0, 0.5). The old alpha is needed for all three channels, so it
        // is updated after the loop.
        for (int c = 0; c < 3; ++c) rgb[c] = (src[c] * a + rgb[c] * alpha * (1 - a)) / next;
        alpha = next;
      }
      uint8_t* px = &image.pixels[(size_t(y) * size + x) * 4];
      const float out[4] = {rgb[0], rgb[1], rgb[2], alpha};
      // Clamping before the cast keeps values beyond 1 from wrapping round in a byte; 0.5 becomes
      // 128.
      for (int c = 0; c < 4; ++c) px[c] = static_cast<uint8_t>(std::lround(std::clamp(out[c], 0.0f, 1.0f) * 255));
    }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icongen RECIPE.json OUT.png\n");
    return 2;
  }
  const std::string recipe = argv[1];
  std::ifstream in(recipe);
  // With exceptions turned off, bad JSON comes back as a discarded value, which the check below
  // turns into a message.
  const json doc = json::parse(in, nullptr, false);
  int size = 0;
  std::string error;
  std::vector<Shape> shapes;
  // The chain keeps the first error: if reading size fails, error is filled and the shapes test,
  // which requires it empty, cannot replace it.
  if (!in || doc.is_discarded() || !doc.is_object()) {
    error = "not a readable JSON object";
  } else if (Read(doc, "size", size, "icon", error) && (size < 16 || size > 1024)) {
    error = "icon.size: expected 16 to 1024 pixels, found " + std::to_string(size);
  } else if (error.empty() && (!doc.contains("shapes") || !doc["shapes"].is_array())) {
    error = "icon.shapes: expected a list of shapes";
  }
  // error is tested first, so doc["shapes"] is touched only once it is known to be an array, and
  // the loop ends at the first bad shape.
  for (size_t i = 0; error.empty() && i < doc["shapes"].size(); ++i)
    if (Shape s; ReadShape(doc["shapes"][i], "shapes[" + std::to_string(i) + "]", s, error)) shapes.push_back(s);
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n", recipe.c_str(), error.c_str());
    return 1;
  }
  // Painting starts only after the whole recipe has been accepted, so a bad recipe leaves the
  // output file untouched.
  const std::string png = engine::EncodePng(Paint(size, shapes));
  if (png.empty() || !engine::AtomicFile::Write(argv[2], png)) {
    std::fprintf(stderr, "icongen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
