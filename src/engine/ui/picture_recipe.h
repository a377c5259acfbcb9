#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/result.h"
#include "engine/render/png.h"

namespace engine {

// Paints a small picture from a recipe, the way tools/spritegen makes the game's own PNGs:
//   {"size": [128, 96], "layers": [
//     {"shape": "box", "center": [0, -0.2], "half": [0.8, 0.5], "radius": 0.1, "color": "#b06a32"},
//     {"shape": "circle", "center": [0, 0.1], "radius": 0.15, "color": "#ffd34d"},
//     {"shape": "ring", "center": [0, 0], "radius": 0.5, "width": 0.1, "color": "white"},
//     {"icon": "lock", "center": [0, 0], "scale": 0.3, "color": "#5a3a1a"}]}
// Coordinates run from -1 to 1 across the shorter side, y up; layers are painted in order, each
// over the last, edges antialiased. size is one number for a square. Errors name the field.
Result<Bitmap> PaintPicture(const nlohmann::json& recipe, const std::string& where);

}  // namespace engine
