/*
 * Turns shape descriptions into Bullet collision shapes and estimates their volumes. Both entry
 * points first run the description through ScaleOf, so boxes, spheres, capsules and cylinders are
 * built and weighed from the same clamped sizes; for hulls it yields zeros, and their points are
 * scaled one by one instead. Cylinders and convex hulls end in PolyhedralHull, which prepares the
 * points for face contacts. A built shape belongs to the caller, and no state is kept between
 * calls.
 */
#include "engine/physics/shape_factory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/bullet_math.h"

namespace engine {
namespace {

// Hulls grow by their margin, so it is kept small enough not to show as a gap between bodies.
constexpr float kHullMargin = 0.01f;
// Floor for scaled sizes, so a zero scale on an axis still leaves the shape some extent.
constexpr float kMinimumSize = 1e-4f;
constexpr int kCylinderSides = 16;

// Flat faces with polyhedral features meet other flat faces with a full patch of contacts (by
// clipping), where a round implicit shape would get one point a step and tip over.
std::unique_ptr<btConvexHullShape> PolyhedralHull(const std::vector<btVector3>& points) {
  auto hull = std::make_unique<btConvexHullShape>();
  // Passing false puts off the bounds update, which recalcLocalAabb then does once for the whole
  // set.
  for (const btVector3& p : points) hull->addPoint(p, false);
  hull->recalcLocalAabb();
  hull->optimizeConvexHull();
  hull->initializePolyhedralFeatures();
  hull->setMargin(kHullMargin);
  return hull;
}

// Two rings of 16 points around the chosen axis. With axis 1, i = 4 is a quarter turn: z is about
// 0, x is the radius and y is minus or plus half the height.
std::unique_ptr<btConvexHullShape> CylinderHull(float radius, float height, int axis) {
  std::vector<btVector3> points;
  for (int i = 0; i < kCylinderSides; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * i / kCylinderSides;
    for (float end : {-0.5f, 0.5f}) {
      Vector3 p(0);
      p[axis] = end * height;
      p[(axis + 1) % 3] = radius * std::cos(a);
      p[(axis + 2) % 3] = radius * std::sin(a);
      points.push_back(ToBt(p));
    }
  }
  return PolyhedralHull(points);
}

// The round axes are the two other than the given one: axis 1 with scale (2, 3, 4) compares z and
// x and gives 4.
float RoundScale(const Vector3& s, int axis) {
  return std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
}

struct Scaled {
  Vector3 halfExtents;
  float radius, height;
};

// Taking abs drops mirroring, which changes none of these symmetric shapes. A cylinder of radius
// 0.5 and height 2 along axis 1 under scale (2, 3, 4) gets radius 2 and height 6.
Scaled ScaleOf(const ShapeDescription& d, const Vector3& scale) {
  const Vector3 s = glm::abs(scale);
  Scaled out{};
  switch (d.kind) {
    case ShapeDescription::Kind::Box:
      out.halfExtents = glm::max(d.halfExtents * s, Vector3(kMinimumSize));
      break;
    case ShapeDescription::Kind::Sphere:
      out.radius = std::max(d.radius * std::max({s.x, s.y, s.z}), kMinimumSize);
      break;
    case ShapeDescription::Kind::Capsule:
    case ShapeDescription::Kind::Cylinder:
      out.radius = std::max(d.radius * RoundScale(s, d.axis), kMinimumSize);
      out.height = std::max(d.height * s[d.axis], kMinimumSize);
      break;
    case ShapeDescription::Kind::ConvexHull:
      break;
  }
  return out;
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ShapeDescription& d, const Vector3& scale) {
  const Scaled s = ScaleOf(d, scale);
  const int axis = std::clamp(d.axis, 0, 2);
  switch (d.kind) {
    case ShapeDescription::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
      box->initializePolyhedralFeatures();
      return box;
    }
    case ShapeDescription::Kind::Sphere:
      return std::make_unique<btSphereShape>(s.radius);
    // The height counts the caps, while Bullet wants only the straight part between them: radius
    // 0.5 and height 2 leave 1.
    case ShapeDescription::Kind::Capsule: {
      // A capsule shorter than its diameter is a sphere.
      const float cylinder = std::max(s.height - 2 * s.radius, 0.0f);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
      return std::make_unique<btCapsuleShape>(s.radius, cylinder);
    }
    case ShapeDescription::Kind::Cylinder:
      return CylinderHull(s.radius, s.height, axis);
    case ShapeDescription::Kind::ConvexHull: {
      std::vector<btVector3> points;
      // The signed scale is used here, because mirroring does change a hull of arbitrary points.
      if (d.points)
        for (const Vector3& p : *d.points) points.push_back(ToBt(p * scale));
      return PolyhedralHull(points);
    }
  }
  return std::make_unique<btEmptyShape>();
}

float ShapeVolume(const ShapeDescription& d, const Vector3& scale) {
  const Scaled s = ScaleOf(d, scale);
  constexpr float pi = std::numbers::pi_v<float>;
  switch (d.kind) {
    case ShapeDescription::Kind::Box:
      return 8 * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
    case ShapeDescription::Kind::Sphere:
      return 4.0f / 3.0f * pi * s.radius * s.radius * s.radius;
    case ShapeDescription::Kind::Capsule:
    case ShapeDescription::Kind::Cylinder:
      return pi * s.radius * s.radius * s.height;
    case ShapeDescription::Kind::ConvexHull: {
      if (!d.points || d.points->empty()) return kMinimumSize;
      // The box around the points stands in for the hull. A negative scale swaps lowest and
      // highest, so the bounds are taken after scaling.
      Vector3 lo(d.points->front() * scale), hi = lo;
      for (const Vector3& p : *d.points) {
        lo = glm::min(lo, p * scale);
        hi = glm::max(hi, p * scale);
      }
      // Flat sets keep a volume above zero: extents 2, 3 and 0 give 2 * 3 * 1e-4 = 6e-4.
      const Vector3 e = glm::max(hi - lo, Vector3(kMinimumSize));
      return e.x * e.y * e.z;
    }
  }
  return kMinimumSize;
}

}  // namespace engine
