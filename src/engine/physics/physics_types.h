#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/types.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Per-axis freezes of a body's motion, in world axes.
enum RigidbodyConstraints : uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1 << 1,
  kFreezePositionY = 1 << 2,
  kFreezePositionZ = 1 << 3,
  kFreezeRotationX = 1 << 4,
  kFreezeRotationY = 1 << 5,
  kFreezeRotationZ = 1 << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Surface response of a collider. Two touching colliders use the average of their values.
struct PhysicMaterial {
  float friction = 0.6f;
  float bounciness = 0;
};

struct ContactPoint {
  Vector3 point{0};
  Vector3 normal{0};  // points from the other collider towards the receiver
  float separation = 0;
};

// What a contact callback receives. The pointers are valid only during the call.
struct Collision {
  Collider* collider = nullptr;  // the other one
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  // Velocity of the other body relative to the receiver's; on enter, the one before the impact.
  Vector3 relativeVelocity{0};
  std::vector<ContactPoint> contacts;  // empty on exit
};

struct RaycastHit {
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
};

}  // namespace engine
