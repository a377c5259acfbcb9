/*
 * Holds each collider's dimensions and hands them on as a ShapeDescription. Setters store the
 * value and call ShapeChanged, so the shape is described anew from the fields instead of being
 * edited in place. Capsules and cylinders share AxialCollider and differ only in kind and default
 * height.
 */
#include "engine/physics/primitive_colliders.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"

namespace engine {

void BoxCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  v.Field("size", size_);
}
ShapeDescription BoxCollider::Describe() const {
  ShapeDescription d;
  d.kind = ShapeDescription::Kind::Box;
  // Negative sizes count as positive: (-2, 4, 6) gives half extents (1, 2, 3).
  d.halfExtents = glm::abs(size_) * 0.5f;
  return d;
}
void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

void SphereCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  v.Field("radius", radius_);
}
ShapeDescription SphereCollider::Describe() const {
  ShapeDescription d;
  d.kind = ShapeDescription::Kind::Sphere;
  d.radius = radius_;
  return d;
}
void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void AxialCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  v.Field("radius", radius_);
  v.Field("height", height_);
  v.Field("direction", direction_);
}
ShapeDescription AxialCollider::Describe() const {
  ShapeDescription d;
  d.kind = kind_;
  d.radius = radius_;
  d.height = height_;
  // The field may hold any integer, from data or the setter; it is limited only here, so 7 acts as
  // 2 and -1 as 0.
  d.axis = std::clamp(direction_, 0, 2);
  return d;
}
void AxialCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}
void AxialCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}
void AxialCollider::SetDirection(int axis) {
  direction_ = axis;
  ShapeChanged();
}

void MeshCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  v.Field("points", points_);
}
ShapeDescription MeshCollider::Describe() const {
  ShapeDescription d;
  d.kind = ShapeDescription::Kind::ConvexHull;
  // Borrows the member without copying, so the description must not outlive this collider or a
  // change of its points.
  d.points = &points_;
  return d;
}
void MeshCollider::SetPoints(std::vector<Vector3> points) {
  points_ = std::move(points);
  ShapeChanged();
}

}  // namespace engine
