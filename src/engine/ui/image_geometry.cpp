/*
 * Appends the triangles for whole, nine-sliced and partly filled rects to the caller's mesh.
 * AddFilled clamps the amount, trims the rect for straight fills and leaves partial radial fills
 * to AddRadial, while a full radial fill is a plain quad.
 */
#include "engine/ui/image_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/constants.h"

namespace engine {
namespace {

// A rect without width or height gives 0 on that axis instead of dividing by zero.
Vector2 UVAt(const Rect& r, const Vector2& p) {
  return {r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
}

// Where a ray from the rect's centre at this angle leaves the rect.
Vector2 EdgePoint(const Rect& r, float radians) {
  const Vector2 half(r.width * 0.5f, r.height * 0.5f);
  const Vector2 center(r.x + half.x, r.y + half.y);
  const Vector2 dir(std::cos(radians), std::sin(radians));
  float t = 1e30f;
  // The nearer of the two sides the ray heads for wins. A direction almost parallel to a side is
  // skipped, as it would divide by nearly zero.
  if (std::abs(dir.x) > 1e-7f) t = std::min(t, half.x / std::abs(dir.x));
  if (std::abs(dir.y) > 1e-7f) t = std::min(t, half.y / std::abs(dir.y));
  return center + dir * t;
}

// fmod keeps the sign, so -90 stays -90 and needs a full turn added to become 270.
float Wrap(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  return degrees < 0 ? degrees + 360 : degrees;
}

// Draws the wedge as a triangle fan around the centre. The amount must lie between 0 and 1, which
// AddFilled ensures.
void AddRadial(UIMesh& mesh, const Rect& r, const FillSettings& fill, const Color& color) {
  static constexpr float kOriginDegrees[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  const float start = kOriginDegrees[std::clamp(fill.origin, 0, 3)];
  const float sweep = fill.amount * 360;
  const float direction = fill.clockwise ? -1.0f : 1.0f;
  const Vector2 center(r.x + r.width * 0.5f, r.y + r.height * 0.5f);

  // The outline of the filled wedge: the start edge point, the corners passed, the end point.
  struct Stop {
    float along;  // degrees swept from the start
    Vector2 point;
  };
  std::vector<Stop> stops{{0, EdgePoint(r, start * kPi / 180)}};
  const Vector2 corners[4] = {{r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}, {r.x, r.y}, {r.x + r.width, r.y}};
  for (const Vector2& c : corners) {
    const float angle = std::atan2(c.y - center.y, c.x - center.x) * 180 / kPi;
    // Measures each corner from the start in the fill direction. On a square filled clockwise from
    // the bottom (-90), the bottom left corner at -135 gives 45 and the top left 135, so half a
    // turn passes both.
    const float along = Wrap((angle - start) * direction);
    if (along > 0 && along < sweep) stops.push_back({along, c});
  }
  // The corners were tested in a fixed order, but the fan needs them in sweep order or its
  // triangles would overlap. The start point stays first.
  std::sort(stops.begin() + 1, stops.end(), [](const Stop& a, const Stop& b) { return a.along < b.along; });
  stops.push_back({sweep, EdgePoint(r, (start + direction * sweep) * kPi / 180)});

  const uint32_t hub = mesh.AddVertex(center, UVAt(r, center), color);
  uint32_t previous = mesh.AddVertex(stops[0].point, UVAt(r, stops[0].point), color);
  for (size_t i = 1; i < stops.size(); ++i) {
    const uint32_t next = mesh.AddVertex(stops[i].point, UVAt(r, stops[i].point), color);
    // Triangles follow the sweep, so their winding reverses with the fill direction.
    mesh.AddTriangle(hub, previous, next);
    previous = next;
  }
}

}  // namespace

void AddSimpleQuad(UIMesh& mesh, const Rect& r, const Vector2& uvMin, const Vector2& uvMax, const Color& color) {
  mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, uvMin, uvMax, color);
}

void AddSliced(UIMesh& mesh, const Rect& r, const Vector4& border, const Vector4& uvBorder, const Color& color) {
  // Borders wider than the rect shrink in proportion, so opposite corners never overlap.
  const float fitX = border.x + border.z > r.width ? r.width / (border.x + border.z) : 1.0f;
  // Borders of 30 and 30 in a height of 40 shrink by 2/3 to 20 each. The uv borders stay unscaled,
  // so the corner art is squeezed, not cropped.
  const float fitY = border.y + border.w > r.height ? r.height / (border.y + border.w) : 1.0f;
  const float xs[4] = {r.x, r.x + border.x * fitX, r.x + r.width - border.z * fitX, r.x + r.width};
  const float ys[4] = {r.y, r.y + border.y * fitY, r.y + r.height - border.w * fitY, r.y + r.height};
  const float us[4] = {0, uvBorder.x, 1 - uvBorder.z, 1};
  const float vs[4] = {0, uvBorder.y, 1 - uvBorder.w, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // Drops slices without area, such as those of a zero border or a centre the borders have
      // used up.
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      mesh.AddQuad({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, color);
    }
}

void AddFilled(UIMesh& mesh, const Rect& r, const FillSettings& fill, const Color& color) {
  const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  Rect part = r;
  switch (fill.method) {
    case FillMethod::Horizontal:
      part.width = r.width * amount;
      if (fill.origin == 1) part.x = r.x + r.width - part.width;
      break;
    case FillMethod::Vertical:
      part.height = r.height * amount;
      if (fill.origin == 1) part.y = r.y + r.height - part.height;
      break;
    case FillMethod::Radial360:
      if (amount < 1) {
        FillSettings clamped = fill;
        clamped.amount = amount;
        AddRadial(mesh, r, clamped, color);
        return;
      }
      break;
  }
  const Vector2 lo(part.x, part.y), hi(part.x + part.width, part.y + part.height);
  // Measuring uvs against the whole rect uncovers the picture instead of squeezing it: a quarter
  // filled from the left shows u from 0 to 0.25.
  mesh.AddQuad(lo, hi, UVAt(r, lo), UVAt(r, hi), color);
}

}  // namespace engine
