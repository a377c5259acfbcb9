#pragma once

#include <memory>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/bullet_math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One Bullet collision object and what it is made of: a Rigidbody with the colliders under it, or
// a single static or trigger collider.
struct PhysicsBody {
  Rigidbody* rigidbody = nullptr;   // null for a static or trigger collider
  Rigidbody* attached = nullptr;    // for a trigger: the body it moves with, if any
  std::vector<Collider*> colliders;  // parts, in compound order; null once a part has left
  bool compound = false;             // colliders index the compound's children
  bool trigger = false;
  bool dirty = true;                 // parts or settings changed: rebuild before the next use

  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btDefaultMotionState> motion;  // kinematic rigid bodies
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> parts;

  // Where the centre of mass sits from the object's origin, in the object's rotated (unscaled) axes.
  Vector3 centerOfMass{0};
  // The transform as last read or written, so game-code moves can be told from our own.
  Vector3 syncedPosition{0};
  Quaternion syncedRotation{1, 0, 0, 0};
  Vector3 syncedScale{1};
  int layer = 0;
  bool inWorld = false;
  bool moved = false;  // a kinematic move was requested for this step
  Vector3 velocityBeforeStep{0};

  Transform& transform() const;
  btRigidBody* rigid() const { return rigidbody ? static_cast<btRigidBody*>(object.get()) : nullptr; }
  // The collider a contact or hit reports, from Bullet's child index.
  Collider* PartAt(int index) const {
    if (!compound) return colliders.empty() ? nullptr : colliders.front();
    return index >= 0 && index < static_cast<int>(colliders.size()) ? colliders[index] : nullptr;
  }
  Vector3 velocity() const { return rigid() ? FromBt(rigid()->getLinearVelocity()) : Vector3(0); }
};

}  // namespace engine
