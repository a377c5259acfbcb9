/*
 * Runs rays, sphere sweeps and overlap tests through Bullet, with callbacks that turn each hit
 * back into a Collider by way of the PhysicsBody in the object's user pointer and a part index.
 * Rays have two paths that meet in RayQuery::Found: plain boxes are tested during the broadphase
 * walk, other shapes by Bullet's narrowphase. The filter is applied inside the callbacks, so a
 * rejected collider never hides one behind it. None of the queries syncs transforms first; they
 * see the poses Bullet currently holds.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

// Ray, sweep and overlap queries against the world's colliders.
namespace engine {

// The layer number picks a bit of the mask: a mask of 5 (binary 101) accepts layers 0 and 2.
// Triggers also need hitTriggers.
bool QueryFilter::Accepts(const Collider& c) const {
  return ((layerMask >> c.gameObject().layer()) & 1) && (hitTriggers || !c.isTrigger());
}

void PhysicsWorld::FillHit(const btCollisionObject* object, int part, const btVector3& point, const btVector3& normal,
                           float distance, RaycastHit* hit) const {
  // Callers that only want a yes or no pass null.
  if (!hit) return;
  auto* body = static_cast<PhysicsBody*>(object->getUserPointer());
  Collider* c = body->PartAt(part);
  hit->point = FromBt(point);
  hit->normal = glm::normalize(FromBt(normal));
  hit->distance = distance;
  hit->collider = c;
  hit->rigidbody = c ? c->attachedRigidbody() : nullptr;
  hit->transform = c ? &c->transform() : nullptr;
}

namespace {

Collider* PartOf(const btCollisionObject* object, int part) {
  auto* body = static_cast<PhysicsBody*>(object->getUserPointer());
  return body ? body->PartAt(part) : nullptr;
}

// Bullet's default ray test against convex shapes is approximate; off by a centimetre at a slant.
constexpr unsigned kExactRay = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// Child index of a compound hit, or -1.
int HitPart(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Slab test of a segment against a box; boxes are most of what rays meet, and Bullet's general
// convex ray test costs several times this. A segment starting inside reports nothing.
bool SegmentHitsBox(const btCollisionObject& object, const btVector3& from, const btVector3& to, float* fraction,
                    btVector3* normal) {
  // The cast is valid only after IsPlainBox has checked the shape type.
  const auto* box = static_cast<const btBoxShape*>(object.getCollisionShape());
  // Bullet stores box extents less the collision margin; this adds it back to get the real faces.
  const btVector3 half = box->getHalfExtentsWithMargin();
  const btTransform& pose = object.getWorldTransform();
  // In the box's own frame its faces lie along the axes. d is left unnormalized, so every t below
  // is already a fraction of the segment.
  const btVector3 o = pose.invXform(from);
  const btVector3 d = pose.invXform(to) - o;
  // The segment is inside the box from the latest entry to the earliest exit over the three axes.
  // With half 1, o.x -5 and d.x 10, x gives t0 0.4 and t1 0.6, so the hit is at 0.4. Starting at
  // o.x 0 gives t0 -0.1, and if no axis enters later the negative entry is refused below.
  float enter = -1, leave = 1;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing would blow up, and the segment misses only if it
    // lies outside them.
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > half[i]) return false;
      continue;
    }
    float t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
    // Travelling in the negative direction meets the far face first, so the two swap.
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) enter = t0, axis = i;
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  if (axis < 0 || enter < 0 || enter > 1) return false;
  btVector3 local(0, 0, 0);
  // The face entered looks against the travel: moving towards +x strikes the -x face.
  local[axis] = d[axis] > 0 ? -1 : 1;
  *fraction = enter;
  *normal = pose.getBasis() * local;
  return true;
}

bool IsPlainBox(const btCollisionObject& object, const PhysicsBody* body) {
  // A box inside a compound does not qualify, as it has its own child transform and part index.
  return body && !body->compound && object.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

// Ray callbacks that test plain boxes themselves during the broadphase walk and leave every other
// shape to Bullet.
struct RayQuery : btCollisionWorld::RayResultCallback {
  // Held by reference, so the filter must outlive the query.
  const QueryFilter& filter;
  btVector3 from, to;
  RayQuery(const QueryFilter& f, const btVector3& a, const btVector3& b) : filter(f), from(a), to(b) {
    m_flags = kExactRay;
  }
  // Both paths report here, with the normal in world space and the fraction measured along
  // from-to.
  virtual void Found(const btCollisionObject* object, int part, float fraction, const btVector3& normal) = 0;

  // Bullet asks this before its narrowphase. Returning false for a plain box skips that work,
  // because the box has been tested here and any hit recorded. The method is const, hence the cast
  // to reach Found.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayResultCallback::needsCollision(proxy)) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    if (!IsPlainBox(*object, body)) return true;
    float fraction;
    btVector3 normal;
    // -1 is the index HitPart gives for a hit without child information, so both paths name the
    // collider alike.
    Collider* c = body->PartAt(-1);
    if (c && filter.Accepts(*c) && SegmentHitsBox(*object, from, to, &fraction, &normal))
      const_cast<RayQuery*>(this)->Found(object, -1, fraction, normal);
    return false;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int part = HitPart(r.m_localShapeInfo);
    Collider* c = PartOf(r.m_collisionObject, part);
    if (c && filter.Accepts(*c)) {
      const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      Found(r.m_collisionObject, part, r.m_hitFraction, n);
    }
    // This value limits what Bullet looks for next. It shrinks as ClosestRay finds nearer hits and
    // stays at 1 for AllRays.
    return m_closestHitFraction;
  }
};

struct ClosestRay : RayQuery {
  int part = -1;
  btVector3 normal;
  using RayQuery::RayQuery;
  void Found(const btCollisionObject* object, int index, float fraction, const btVector3& n) override {
    // Hits can arrive in any order, so nearer ones replace farther ones; on a tie the first stays.
    // The limit starts at 1, so a hit exactly at the segment's end is not counted.
    if (fraction >= m_closestHitFraction) return;
    m_closestHitFraction = fraction;
    m_collisionObject = object;
    part = index;
    normal = n;
  }
};

// Leaves m_closestHitFraction alone, since lowering it would make Bullet drop the hits farther
// along.
struct AllRays : RayQuery {
  struct Hit {
    const btCollisionObject* object;
    int part;
    float fraction;
    btVector3 normal;
  };
  std::vector<Hit> hits;
  using RayQuery::RayQuery;
  void Found(const btCollisionObject* object, int index, float fraction, const btVector3& n) override {
    m_collisionObject = object;
    hits.push_back({object, index, fraction, n});
  }
};

struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
  const QueryFilter& filter;
  // Stays null when nothing acceptable was hit, which is how SphereCast detects a miss.
  const btCollisionObject* object = nullptr;
  int part = -1;
  btVector3 point, normal;
  explicit ClosestSweep(const QueryFilter& f) : filter(f) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PartOf(r.m_hitCollisionObject, index);
    // A refused hit returns the old limit, so a filtered-out collider does not shorten the sweep.
    if (!c || !filter.Accepts(*c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    object = r.m_hitCollisionObject;
    part = index;
    point = r.m_hitPointLocal;
    normal = normalInWorldSpace ? r.m_hitNormalLocal : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
  const QueryFilter& filter;
  // Results are appended to the caller's vector, and colliders already in it are not added again.
  std::vector<Collider*>& out;
  Overlaps(const QueryFilter& f, std::vector<Collider*>& o) : filter(f), out(o) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // The probe is one of the two; the other is what it overlaps.
    const bool probeFirst = w0->getCollisionObject()->getUserPointer() == nullptr;
    const btCollisionObjectWrapper* w = probeFirst ? w1 : w0;
    Collider* c = PartOf(w->getCollisionObject(), probeFirst ? index1 : index0);
    // One pair can report several contact points, so the collider is looked up before it is added.
    // A positive distance means the shapes are near but not touching.
    if (cp.getDistance() <= 0 && c && filter.Accepts(*c) && std::find(out.begin(), out.end(), c) == out.end())
      out.push_back(c);
    return 0;
  }
};

// Caps the segment so that an infinite maxDistance still gives a finite end point. Nothing beyond
// this is found.
constexpr float kLongestRay = 1e5f;

}  // namespace

// The fraction becomes a distance by multiplying by length, which is right only for a unit
// direction: maxDistance 50 and fraction 0.4 give 20. On a miss, hit is left untouched.
bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter, RaycastHit* hit) {
  const float length = std::min(maxDistance, kLongestRay);
  const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + ray.direction * length);
  ClosestRay cb(filter, from, to);
  world_->rayTest(from, to, cb);
  if (!cb.m_collisionObject) return false;
  FillHit(cb.m_collisionObject, cb.part, from.lerp(to, cb.m_closestHitFraction), cb.normal,
          cb.m_closestHitFraction * length, hit);
  return true;
}

// Appends to out without clearing it. The hits come in the order the broadphase met them, not by
// distance.
void PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter,
                              std::vector<RaycastHit>& out) {
  const float length = std::min(maxDistance, kLongestRay);
  const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + ray.direction * length);
  AllRays cb(filter, from, to);
  world_->rayTest(from, to, cb);
  for (const auto& h : cb.hits) {
    RaycastHit r;
    FillHit(h.object, h.part, from.lerp(to, h.fraction), h.normal, h.fraction * length, &r);
    out.push_back(r);
  }
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter,
                              RaycastHit* hit) {
  const float length = std::min(maxDistance, kLongestRay);
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), ToBt(ray.origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(ray.origin + ray.direction * length));
  ClosestSweep cb(filter);
  world_->convexSweepTest(&sphere, from, to, cb);
  if (!cb.object) return false;
  // The distance is how far the sphere's centre travelled, not how far the contact point is:
  // radius 1 towards a wall 10 away gives about 9.
  FillHit(cb.object, cb.part, cb.point, cb.normal, cb.m_closestHitFraction * length, hit);
  return true;
}

void PhysicsWorld::CollectOverlaps(btCollisionObject& probe, const QueryFilter& filter, std::vector<Collider*>& out) {
  Overlaps cb(filter, out);
  world_->contactTest(&probe, cb);
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter,
                                 std::vector<Collider*>& out) {
  btSphereShape sphere(radius);
  // The probe is never added to the world, and its user pointer stays null because Overlaps uses
  // that to tell it from real bodies.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  CollectOverlaps(probe, filter, out);
}

void PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                              const QueryFilter& filter, std::vector<Collider*>& out) {
  btBoxShape box(ToBt(halfExtents));
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(ToBt(center, rotation));
  CollectOverlaps(probe, filter, out);
}

Bounds PhysicsWorld::BoundsOf(const Collider& c) const {
  const PhysicsBody* b = c.body_;
  // A collider without a built body gets a zero-size box at its transform.
  if (!b || !b->object) return {c.transform().position(), Vector3(0)};
  btVector3 lo, hi;
  const btTransform& pose = b->object->getWorldTransform();
  if (b->compound) {
    auto* compound = static_cast<const btCompoundShape*>(b->shape.get());
    // Children are placed relative to the compound, so the two transforms are chained to reach the
    // world.
    compound->getChildShape(c.part_)->getAabb(pose * compound->getChildTransform(c.part_), lo, hi);
  } else {
    b->shape->getAabb(pose, lo, hi);
  }
  return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

}  // namespace engine
