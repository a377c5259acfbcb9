#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  void Reflect(FieldVisitor& v) override;
  ShapeDescription Describe() const override;

  Vector3 size() const { return size_; }
  void SetSize(const Vector3& size);

 private:
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  void Reflect(FieldVisitor& v) override;
  ShapeDescription Describe() const override;

  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  float radius_ = 0.5f;
};

// A round shape along an axis: radius, end-to-end height, direction (0 x, 1 y, 2 z).
class AxialCollider : public Collider {
 public:
  void Reflect(FieldVisitor& v) override;
  ShapeDescription Describe() const override;

  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetDirection(int axis);

 protected:
  AxialCollider(ShapeDescription::Kind kind, float height) : kind_(kind), height_(height) {}

 private:
  ShapeDescription::Kind kind_;
  float radius_ = 0.5f;
  float height_;
  int direction_ = 1;
};

// A cylinder with hemispherical ends.
class CapsuleCollider : public AxialCollider {
 public:
  CapsuleCollider() : AxialCollider(ShapeDescription::Kind::Capsule, 2) {}
};

// A flat-ended cylinder (cans, round tables).
class CylinderCollider : public AxialCollider {
 public:
  CylinderCollider() : AxialCollider(ShapeDescription::Kind::Cylinder, 1) {}
};

// The convex hull of a point cloud (typically a generated mesh's vertices), in local space.
class MeshCollider : public Collider {
 public:
  void Reflect(FieldVisitor& v) override;
  ShapeDescription Describe() const override;

  const std::vector<Vector3>& points() const { return points_; }
  void SetPoints(std::vector<Vector3> points);

 private:
  std::vector<Vector3> points_;
};

}  // namespace engine
