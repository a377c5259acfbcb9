/*
 * Turns a JSON recipe into an RGBA bitmap. ReadLayer() makes each layer a colour and a function
 * giving the signed distance from a point to the shape's edge, negative inside. PaintPicture()
 * checks the size and reads all the layers before it allocates pixels, then evaluates every layer
 * at every pixel centre and blends them in list order. The first error ends the work and carries
 * the JSON path built up in where.
 */
#include "engine/ui/picture_recipe.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/json_values.h"
#include "engine/ui/icon_shapes.h"

namespace engine {
namespace {

struct Layer {
  icon::Shape shape;
  Color color;
};

Result<Layer> ReadLayer(const nlohmann::json& node, const std::string& where) {
  // Returns an empty string on success. A missing optional key also counts as success and leaves
  // the default in out.
  const auto field = [&](const char* key, auto& out, bool required) -> std::string {
    if (!node.contains(key)) return required ? where + ": needs \"" + key + "\"" : "";
    std::string e = FromJson(node[key], out);
    return e.empty() ? e : where + "/" + key + ": " + e;
  };
  Layer layer;
  Vector2 center(0), half(0.5f);
  float radius = 0.5f, width = 0.1f, scale = 1;
  std::string shape, iconName;
  // All fields are read before the loop looks at the results, so the error returned is the first
  // in this order, not in the order of the JSON.
  for (std::string e : {field("color", layer.color, true), field("center", center, false), field("half", half, false),
                        field("radius", radius, false), field("width", width, false), field("scale", scale, false),
                        field("shape", shape, false), field("icon", iconName, false)})
    if (!e.empty()) return Failure{e};
  // An icon name wins over a shape when a layer has both.
  if (!iconName.empty()) {
    icon::Shape drawing = icon::IconShape(iconName);
    if (!drawing) return Failure{where + "/icon: no icon named '" + iconName + "'"};
    // The point is scaled down into the icon's own space and the distance scaled back up, so edge
    // softening below still works in recipe units. The captures are copies because the function
    // outlives this call.
    layer.shape = [drawing, center, scale](Vector2 p) { return drawing((p - center) / scale) * scale; };
  } else if (shape == "box") {
    // The corner radius is held to the shorter half side: the default 0.5 on a box with half [0.8,
    // 0.2] becomes 0.2.
    layer.shape = [center, half, radius](Vector2 p) { return icon::Box(p, center, half, std::min(radius, std::min(half.x, half.y))); };
  } else if (shape == "circle") {
    layer.shape = [center, radius](Vector2 p) { return icon::Circle(p, center, radius); };
  } else if (shape == "ring") {
    layer.shape = [center, radius, width](Vector2 p) { return icon::Ring(p, center, radius, width / 2); };
  } else {
    return Failure{where + ": a layer is a \"shape\" (box, circle, ring) or an \"icon\""};
  }
  return layer;
}

}  // namespace

Result<Bitmap> PaintPicture(const nlohmann::json& recipe, const std::string& where) {
  if (!recipe.is_object()) return Failure{where + ": a picture recipe is an object"};
  Vector2 size(64);
  if (recipe.contains("size")) {
    float square = 0;
    // A single number is tried first; if that fails the value is read as a pair, and it is the
    // pair's error that gets reported.
    if (FromJson(recipe["size"], square).empty())
      size = Vector2(square);
    else if (std::string e = FromJson(recipe["size"], size); !e.empty())
      return Failure{where + "/size: " + e};
  }
  if (size.x < 1 || size.y < 1 || size.x > 1024 || size.y > 1024)
    return Failure{where + "/size: between 1 and 1024 pixels a side"};
  std::vector<Layer> layers;
  const nlohmann::json& list = recipe.contains("layers") ? recipe["layers"] : nlohmann::json::array();
  for (size_t i = 0; i < list.size(); ++i) {
    auto layer = ReadLayer(list[i], where + "/layers/" + std::to_string(i));
    if (!layer) return Failure{layer.error()};
    layers.push_back(*layer);
  }
  Bitmap out;
  out.width = static_cast<int>(size.x);
  out.height = static_cast<int>(size.y);
  out.pixels.assign(size_t(out.width) * out.height * 4, 0);
  // Half the shorter side is one unit. For 128 by 96 that is 48 pixels, so the centre of the
  // top-left pixel lies at about (-1.32, 0.99).
  const float pixelsPerUnit = std::min(size.x, size.y) / 2;
  for (int row = 0; row < out.height; ++row)
    for (int col = 0; col < out.width; ++col) {
      // Rows of a PNG run top to bottom.
      const Vector2 p((col + 0.5f - size.x / 2) / pixelsPerUnit, (size.y / 2 - row - 0.5f) / pixelsPerUnit);
      float r = 0, g = 0, b = 0, a = 0;  // premultiplied while painting
      for (const Layer& layer : layers) {
        // Turns distance into coverage over a ramp one pixel wide: 0.5 on the edge, 1 from half a
        // pixel inside, 0 from half a pixel outside.
        const float cover = std::clamp(0.5f - layer.shape(p) * pixelsPerUnit, 0.0f, 1.0f) * layer.color.a;
        r = layer.color.r * cover + r * (1 - cover);
        g = layer.color.g * cover + g * (1 - cover);
        b = layer.color.b * cover + b * (1 - cover);
        a = cover + a * (1 - cover);
      }
      uint8_t* px = &out.pixels[(size_t(row) * out.width + col) * 4];
      const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      // Dividing by alpha undoes the premultiplication. A lone red layer at cover 0.5 has r and a
      // both 0.5 and is stored as red 255, alpha 128; the test avoids dividing by zero where
      // nothing was painted.
      px[0] = byte(a > 0 ? r / a : 0);
      px[1] = byte(a > 0 ? g / a : 0);
      px[2] = byte(a > 0 ? b / a : 0);
      px[3] = byte(a);
    }
  return out;
}

}  // namespace engine
