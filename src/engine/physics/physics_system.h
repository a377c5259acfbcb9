#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/physics_pointer_raycaster.h"

namespace engine {

class PhysicsWorld;
class Scene;

// Which layers collide with which (all pairs by default). Layers are 0..31.
class LayerMatrix {
 public:
  LayerMatrix();
  bool Collide(int a, int b) const;
  void Set(int a, int b, bool collide);

 private:
  uint32_t rows_[32];
};

// Runtime service: one PhysicsWorld per live scene, stepped once per fixed step.
class PhysicsSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem();
  // The current runtime's physics (created on first use).
  static PhysicsSystem& Get();

  PhysicsWorld& WorldFor(Scene& scene);
  const std::vector<std::unique_ptr<PhysicsWorld>>& worlds() const { return worlds_; }

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);
  bool queriesHitTriggers = true;

  const LayerMatrix& layers() const { return layers_; }
  void SetLayerCollision(int a, int b, bool collide);

  // Applies pending additions and removals in every world, for queries.
  void Prepare();

  // Colliders count in and out as they enable and disable; pointer picking is offered while
  // any exist, so it is withdrawn before the pointer dispatcher can go.
  void CountCollider(int change);

 private:
  void Step();
  void Drop(Scene& scene);
  // Objects moved to another scene (survivors of a load, reparented ones) go to its world.
  void Rehome();

  std::vector<std::unique_ptr<PhysicsWorld>> worlds_;  // in creation order, for a stable step order
  LayerMatrix layers_;
  Vector3 gravity_{0, -9.81f, 0};
  PhysicsPointerRaycaster raycaster_;
  int colliders_ = 0;
};

}  // namespace engine
