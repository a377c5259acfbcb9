#pragma once

#include <limits>
#include <vector>

#include "engine/math/ray.h"
#include "engine/math/types.h"
#include "engine/physics/physics_types.h"

namespace engine {

// Queries and settings over the physics of every live scene. Queries see bodies where the last
// physics step (or SyncTransforms) left them, and colliders added since then where they are now.
class Physics {
 public:
  static constexpr int kDefaultLayer = 0;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kAllLayers = ~0;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
  // What QueryTriggerInteraction::UseGlobal means (true: triggers are hit).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Moves bodies to where game code has put their transforms since the last step.
  static void SyncTransforms();

  static bool Raycast(const Ray& ray, RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
                      float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A sphere swept along the ray; colliders it starts inside are not reported.
  static bool SphereCast(const Ray& ray, float radius, RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                         int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                                           int layerMask = kAllLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
