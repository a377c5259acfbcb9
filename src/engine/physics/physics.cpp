/*
 * Static entry points that forward settings to the physics system and run queries over its worlds.
 * A query builds a filter, has the system prepare itself, asks the worlds one by one and merges
 * their answers: the nearest hit for single casts, one list for the others. Casts reject unusable
 * input before touching the worlds.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

QueryFilter FilterFor(int layerMask, QueryTriggerInteraction triggers) {
  QueryFilter f;
  f.layerMask = layerMask;
  // UseGlobal is resolved now, from the current setting, so a later change affects later queries
  // only.
  f.hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? PhysicsSystem::Get().queriesHitTriggers
                                                                 : triggers == QueryTriggerInteraction::Collide;
  return f;
}

// Normalises the ray; false (and nothing to query) for a zero direction.
bool Usable(Ray& ray) {
  // With a unit direction, maxDistance is a length in world units whatever the caller passed:
  // (0,0,2) becomes (0,0,1). Usable changes its argument, so callers hand it a copy of their ray.
  const float length = glm::length(ray.direction);
  if (length < 1e-9f) return false;
  ray.direction /= length;
  return true;
}

// Queries get the worlds through here so that Prepare has run before any of them is searched.
PhysicsSystem& Prepared() {
  PhysicsSystem& system = PhysicsSystem::Get();
  system.Prepare();
  return system;
}

}  // namespace

Vector3 Physics::gravity() { return PhysicsSystem::Get().gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsSystem::Get().SetGravity(g); }
bool Physics::queriesHitTriggers() { return PhysicsSystem::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsSystem::Get().queriesHitTriggers = hit; }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The system stores whether layers collide, the opposite of ignoring, hence the negation here
  // and in the getter.
  PhysicsSystem::Get().SetLayerCollision(layerA, layerB, !ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return !PhysicsSystem::Get().layers().Collide(layerA, layerB);
}

void Physics::SyncTransforms() {
  for (auto& w : PhysicsSystem::Get().worlds()) w->SyncTransforms();
}

bool Physics::Raycast(const Ray& r, RaycastHit* hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  Ray ray = r;
  // The default infinite distance passes this test; zero and negative distances find nothing.
  if (!Usable(ray) || maxDistance <= 0) return false;
  const QueryFilter filter = FilterFor(layerMask, triggers);
  bool found = false;
  RaycastHit best, candidate;
  for (auto& w : Prepared().worlds()) {
    if (!w->Raycast(ray, maxDistance, filter, &candidate)) continue;
    // Strictly nearer, so on equal distances the world asked first keeps its hit.
    if (!found || candidate.distance < best.distance) best = candidate;
    found = true;
  }
  // On a miss the caller's hit is left as it was; passing null asks just whether anything is
  // there.
  if (found && hit) *hit = best;
  return found;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& r, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  Ray ray = r;
  if (!Usable(ray) || maxDistance <= 0) return hits;
  const QueryFilter filter = FilterFor(layerMask, triggers);
  for (auto& w : Prepared().worlds()) w->RaycastAll(ray, maxDistance, filter, hits);
  // Worlds append their hits one after another, so the joined list needs sorting: 1, 4 from one
  // and 2 from the next become 1, 2, 4. The stable sort keeps equal distances in the order they
  // were added.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::SphereCast(const Ray& r, float radius, RaycastHit* hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
  Ray ray = r;
  // A sphere without a positive radius counts as a miss and is not treated as a plain ray.
  if (!Usable(ray) || maxDistance <= 0 || radius <= 0) return false;
  const QueryFilter filter = FilterFor(layerMask, triggers);
  bool found = false;
  RaycastHit best, candidate;
  for (auto& w : Prepared().worlds()) {
    if (!w->SphereCast(ray, radius, maxDistance, filter, &candidate)) continue;
    if (!found || candidate.distance < best.distance) best = candidate;
    found = true;
  }
  if (found && hit) *hit = best;
  return found;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  const QueryFilter filter = FilterFor(layerMask, triggers);
  // Results are gathered world by world and not sorted by distance. The pointers are unowned, so
  // they should not be kept beyond the colliders' lifetime.
  for (auto& w : Prepared().worlds()) w->OverlapSphere(center, radius, filter, out);
  return out;
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  const QueryFilter filter = FilterFor(layerMask, triggers);
  // Takes half extents: (1,1,1) tests a box two units wide, turned by orientation about its
  // centre.
  for (auto& w : Prepared().worlds()) w->OverlapBox(center, halfExtents, orientation, filter, out);
  return out;
}

}  // namespace engine
