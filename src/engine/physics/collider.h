#pragma once

#include <vector>

#include "engine/math/types.h"
#include "engine/physics/physics_types.h"
#include "engine/render/bounds.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;
struct PhysicsBody;

// The geometry of a collider around its centre, in its object's axes, before the object's scale.
struct ShapeDescription {
  enum class Kind { Box, Sphere, Capsule, Cylinder, ConvexHull };
  Kind kind = Kind::Box;
  Vector3 halfExtents{0.5f};  // Box
  float radius = 0.5f;        // Sphere, Capsule, Cylinder
  float height = 2;           // Capsule (end to end), Cylinder
  int axis = 1;               // Capsule, Cylinder: 0 x, 1 y, 2 z
  const std::vector<Vector3>* points = nullptr;  // ConvexHull
};

// Base of the shapes a body is made of. A collider under an object with a Rigidbody (itself or an
// ancestor) is part of that body; otherwise it is static. Triggers report overlaps and never push.
// While disabled (or its object inactive) a collider is out of the world.
class Collider : public Component {
 public:
  ~Collider() override;
  void Reflect(FieldVisitor& v) override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);
  const PhysicMaterial& material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material);

  // The Rigidbody this collider moves with, if any.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider; empty (zero extents at the object) when out of the world.
  Bounds bounds() const;

  virtual ShapeDescription Describe() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Subclasses call this when their geometry changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class PhysicsSystem;
  void Leave();
  bool isTrigger_ = false;
  Vector3 center_{0};
  PhysicMaterial material_;
  PhysicsWorld* world_ = nullptr;  // set while registered
  PhysicsBody* body_ = nullptr;    // the body it is part of, once placed
  int part_ = 0;                   // index among the body's colliders
};

}  // namespace engine
