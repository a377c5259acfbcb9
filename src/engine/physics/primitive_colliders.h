#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  const char* TypeName() const override { return "BoxCollider"; }
  void Reflect(FieldVisitor& v) override;
  ShapeDescription Describe() const override;

  Vector3 size() const { return size_; }
  void SetSize(const Vector3& size);

 private:
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  const char* TypeName() const override { return "SphereCollider"; }
  void Reflect(FieldVisitor& v) override;
  ShapeDescription Describe() const override;

  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  float radius_ = 0.5f;
};

// A cylinder with hemispherical ends; height is measured end to end along direction (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
 public:
  const char* TypeName() const override { return "CapsuleCollider"; }
  void Reflect(FieldVisitor& v) override;
  ShapeDescription Describe() const override;

  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetDirection(int axis);

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

// A flat-ended cylinder (cans, round tables) along direction (0 x, 1 y, 2 z).
class CylinderCollider : public Collider {
 public:
  const char* TypeName() const override { return "CylinderCollider"; }
  void Reflect(FieldVisitor& v) override;
  ShapeDescription Describe() const override;

  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetDirection(int axis);

 private:
  float radius_ = 0.5f;
  float height_ = 1;
  int direction_ = 1;
};

// The convex hull of a point cloud (typically a generated mesh's vertices), in local space.
class MeshCollider : public Collider {
 public:
  const char* TypeName() const override { return "MeshCollider"; }
  void Reflect(FieldVisitor& v) override;
  ShapeDescription Describe() const override;

  const std::vector<Vector3>& points() const { return points_; }
  void SetPoints(std::vector<Vector3> points);

 private:
  std::vector<Vector3> points_;
};

}  // namespace engine
