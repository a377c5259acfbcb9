#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/types.h"

namespace engine::icon {

// Signed distances for drawing icons: negative inside, in icon units where the icon spans
// [-1, 1] on both axes, y up.
using Shape = std::function<float(Vector2)>;

float Circle(Vector2 p, Vector2 center, float radius);
float Box(Vector2 p, Vector2 center, Vector2 halfSize, float cornerRadius = 0);
// A stroke of the given half width between two points, with round ends.
float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth);
float Ring(Vector2 p, Vector2 center, float radius, float halfWidth);
// Part of a ring between two angles (degrees, counter-clockwise from +x).
float Arc(Vector2 p, Vector2 center, float radius, float halfWidth, float fromDegrees, float toDegrees);
float Polygon(Vector2 p, const std::vector<Vector2>& points);

inline float Union(float a, float b) { return a < b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }

// Rasterises a shape into size x size RGBA (white, coverage in alpha); row 0 is the bottom.
std::vector<uint8_t> Rasterise(const Shape& shape, int size);

// The icon drawings by name; an empty function for unknown names.
Shape IconShape(const std::string& name);

}  // namespace engine::icon
