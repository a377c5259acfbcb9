/*
 * Draws icons as signed distance functions and turns them into pixels. Icon functions combine
 * primitives such as Segment and Box, joining them with Union and cutting with Subtract. IconShape
 * picks one by name, and Rasterise samples it once per pixel and turns the distance into alpha.
 * The drawing functions keep no state, so the order of calls doesn't matter.
 */
#include "engine/ui/icon_shapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/math/constants.h"

namespace engine::icon {
namespace {

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Alternates the outer and inner radius, starting straight up and turning counter-clockwise: 5
// tips give 10 points, 36 degrees apart.
std::vector<Vector2> StarPoints(int tips, float outer, float inner, Vector2 center) {
  std::vector<Vector2> points;
  for (int i = 0; i < tips * 2; ++i) {
    const float angle = kPi / 2 + float(i) * kPi / float(tips);
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back(center + r * Vector2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

float Check(Vector2 p) { return Union(Segment(p, {-0.6f, 0.0f}, {-0.2f, -0.45f}, 0.12f), Segment(p, {-0.2f, -0.45f}, {0.62f, 0.5f}, 0.12f)); }

float Cross(Vector2 p) {
  return Union(Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.13f), Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.13f));
}

float Arrow(Vector2 p) {
  const float shaft = Segment(p, {-0.65f, 0}, {0.35f, 0}, 0.12f);
  const float head = Polygon(p, {{0.1f, 0.45f}, {0.7f, 0}, {0.1f, -0.45f}});
  return Union(shaft, head);
}

float Coin(Vector2 p) {
  // A disc with an engraved inner ring and a bar across, readable at small sizes.
  const float disc = Circle(p, {0, 0}, 0.9f);
  const float groove = Ring(p, {0, 0}, 0.68f, 0.05f);
  const float mark = Box(p, {0, 0}, {0.1f, 0.38f}, 0.05f);
  return Subtract(disc, Union(groove, mark));
}

float Star(Vector2 p) { return Polygon(p, StarPoints(5, 0.95f, 0.42f, {0, -0.05f})); }

float Lock(Vector2 p) {
  const float body = Box(p, {0, -0.3f}, {0.62f, 0.5f}, 0.1f);
  // The upper half of a ring; the legs carry its ends down to y 0.05, below the body's top edge at
  // 0.2, so no gap shows between them.
  const float shackle = Arc(p, {0, 0.25f}, 0.38f, 0.11f, 0, 180);
  const float legs = Union(Segment(p, {-0.38f, 0.25f}, {-0.38f, 0.05f}, 0.11f), Segment(p, {0.38f, 0.25f}, {0.38f, 0.05f}, 0.11f));
  const float keyhole = Union(Circle(p, {0, -0.22f}, 0.13f), Box(p, {0, -0.42f}, {0.05f, 0.16f}));
  return Subtract(Union(body, Union(shackle, legs)), keyhole);
}

float Gear(Vector2 p) {
  // A huge distance is the neutral start for Union: the first tooth replaces it.
  float teeth = 1e9f;
  for (int i = 0; i < 8; ++i) {
    const float a = float(i) * kPi / 4;
    const Vector2 dir(std::cos(a), std::sin(a));
    // Teeth start at 0.55, inside the wheel's radius of 0.65, so they merge with it, and their
    // round ends reach 0.82 + 0.14 = 0.96, just within the icon's range.
    teeth = Union(teeth, Segment(p, dir * 0.55f, dir * 0.82f, 0.14f));
  }
  const float wheel = Circle(p, {0, 0}, 0.65f);
  return Subtract(Union(wheel, teeth), Circle(p, {0, 0}, 0.28f));
}

float SpeakerBody(Vector2 p) {
  return Union(Box(p, {-0.6f, 0}, {0.18f, 0.25f}), Polygon(p, {{-0.45f, 0.25f}, {0.0f, 0.62f}, {0.0f, -0.62f}, {-0.45f, -0.25f}}));
}

float Speaker(Vector2 p) {
  const float waves = Union(Arc(p, {0.0f, 0}, 0.35f, 0.07f, -45, 45), Arc(p, {0.0f, 0}, 0.65f, 0.07f, -45, 45));
  return Union(SpeakerBody(p), waves);
}

float SpeakerOff(Vector2 p) {
  const float cross = Union(Segment(p, {0.25f, -0.3f}, {0.75f, 0.3f}, 0.08f), Segment(p, {0.25f, 0.3f}, {0.75f, -0.3f}, 0.08f));
  return Union(SpeakerBody(p), cross);
}

float Phone(Vector2 p) {
  // The inner box sits slightly high, which leaves a thicker bottom edge from -0.62 to -0.46; the
  // dot at -0.54 is in the middle of it.
  const float outline = Subtract(Box(p, {0, 0}, {0.32f, 0.62f}, 0.1f), Box(p, {0, 0.02f}, {0.22f, 0.48f}, 0.04f));
  return Union(outline, Circle(p, {0, -0.54f}, 0.04f));
}

float Vibrate(Vector2 p) {
  float waves = 1e9f;
  for (float side : {-1.0f, 1.0f}) {
    waves = Union(waves, Segment(p, {side * 0.5f, -0.3f}, {side * 0.5f, 0.3f}, 0.06f));
    waves = Union(waves, Segment(p, {side * 0.7f, -0.18f}, {side * 0.7f, 0.18f}, 0.06f));
  }
  return Union(Phone(p), waves);
}

float VibrateOff(Vector2 p) {
  const float slash = Segment(p, {-0.7f, -0.7f}, {0.7f, 0.7f}, 0.08f);
  // The same line as the slash but wider. Cutting it from the phone before adding the slash leaves
  // a clear margin of 0.18 - 0.08 = 0.1 on both sides.
  const float gap = Segment(p, {-0.7f, -0.7f}, {0.7f, 0.7f}, 0.18f);
  return Union(Subtract(Phone(p), gap), slash);
}

float Key(Vector2 p) {
  const float bow = Subtract(Circle(p, {-0.45f, 0.2f}, 0.38f), Circle(p, {-0.45f, 0.2f}, 0.16f));
  const float blade = Segment(p, {-0.15f, -0.05f}, {0.65f, -0.6f}, 0.1f);
  const float bit1 = Segment(p, {0.35f, -0.4f}, {0.48f, -0.23f}, 0.08f);
  const float bit2 = Segment(p, {0.55f, -0.53f}, {0.68f, -0.36f}, 0.08f);
  return Union(bow, Union(blade, Union(bit1, bit2)));
}

float Play(Vector2 p) { return Polygon(p, {{-0.45f, 0.65f}, {0.65f, 0}, {-0.45f, -0.65f}}); }

float Plus(Vector2 p) { return Union(Segment(p, {-0.6f, 0}, {0.6f, 0}, 0.14f), Segment(p, {0, -0.6f}, {0, 0.6f}, 0.14f)); }

}  // namespace

float Circle(Vector2 p, Vector2 center, float radius) { return glm::length(p - center) - radius; }

float Box(Vector2 p, Vector2 center, Vector2 halfSize, float cornerRadius) {
  // Symmetry folds the point into one quadrant, and q is measured from a box shrunk by the corner
  // radius. Outside that box the positive part of q gives the distance, inside it the larger
  // (negative) component does; taking off the radius grows the box back with round corners. At the
  // centre of a box with half size (0.1, 0.38) and radius 0.05, q is (-0.05, -0.33) and the result
  // -0.1, the distance to the nearest side.
  const Vector2 q = glm::abs(p - center) - halfSize + Vector2(cornerRadius);
  return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
  const Vector2 pa = p - a, ba = b - a;
  // The position of the nearest point along the stroke, 0 at a and 1 at b. Clamping makes the ends
  // round; a and b must differ, as their squared distance is the divisor.
  const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - halfWidth;
}

float Ring(Vector2 p, Vector2 center, float radius, float halfWidth) {
  return std::abs(glm::length(p - center) - radius) - halfWidth;
}

float Arc(Vector2 p, Vector2 center, float radius, float halfWidth, float fromDegrees, float toDegrees) {
  const Vector2 d = p - center;
  // atan2 gives -180 to 180, and the loop adds full turns until the angle is at or past
  // fromDegrees: for a sweep of -45 to 45, a point at -90 becomes 270 and falls outside. Turns are
  // only added, so fromDegrees must not be below -180.
  float angle = std::atan2(d.y, d.x) * 180 / kPi;
  while (angle < fromDegrees) angle += 360;
  if (angle <= toDegrees) return Ring(p, center, radius, halfWidth);
  // Outside the sweep: the distance to the nearer round end.
  auto end = [&](float deg) {
    const float a = deg * kPi / 180;
    return center + radius * Vector2(std::cos(a), std::sin(a));
  };
  return std::min(glm::length(p - end(fromDegrees)), glm::length(p - end(toDegrees))) - halfWidth;
}

// Works for convex and concave outlines in either winding, and closes the outline from the last
// point to the first. It needs at least one point. The distance stays squared until the end, which
// saves a root per edge.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
  float d = Dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vector2 e = v[j] - v[i], w = p - v[i];
    const Vector2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
    d = std::min(d, Dot(b, b));
    // Counts the edges that a ray from p towards +x crosses, flipping the sign at each, so an odd
    // count means inside. Pairing >= with < gives a shared vertex to just one of two rising edges,
    // so a ray through it isn't counted twice.
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

std::vector<uint8_t> Rasterise(const Shape& shape, int size) {
  // Filling with 255 makes the colour white everywhere; the loop then writes alpha alone.
  // Transparent pixels stay white too, so filtering can't darken the icon's edge.
  std::vector<uint8_t> px(size_t(size) * size * 4, 255);
  const float pixelsPerUnit = float(size) / 2;
  for (int row = 0; row < size; ++row)
    for (int col = 0; col < size; ++col) {
      // Samples pixel centres: at size 64 the first column lies at 0.5 / 32 - 1 = -0.984.
      const Vector2 p((col + 0.5f) / pixelsPerUnit - 1, (row + 0.5f) / pixelsPerUnit - 1);
      // The distance in pixels becomes a ramp one pixel wide: half a pixel inside is opaque, half
      // a pixel outside is clear, and a centre right on the edge gets 0.5, or alpha 128.
      const float coverage = std::clamp(0.5f - shape(p) * pixelsPerUnit, 0.0f, 1.0f);
      px[(size_t(row) * size + col) * 4 + 3] = static_cast<uint8_t>(std::lround(coverage * 255));
    }
  return px;
}

Shape IconShape(const std::string& name) {
  static const std::map<std::string, float (*)(Vector2)> kIcons = {
      {"check", Check}, {"cross", Cross}, {"arrow", Arrow},         {"coin", Coin},
      {"star", Star},   {"lock", Lock},   {"gear", Gear},           {"speaker", Speaker},
      {"speaker_off", SpeakerOff},        {"vibrate", Vibrate},     {"vibrate_on", Vibrate},
      {"vibrate_off", VibrateOff},        {"key", Key},             {"play", Play},
      {"plus", Plus},
  };
  auto it = kIcons.find(name);
  // Callers must test the result before using it, since calling an empty std::function throws.
  if (it == kIcons.end()) return {};
  return it->second;
}

}  // namespace engine::icon
