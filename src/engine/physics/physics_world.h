#pragma once

#include <memory>
#include <vector>

#include "engine/math/ray.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_types.h"
#include "engine/render/bounds.h"

namespace engine {

class Collider;
class Joint;
class LayerMatrix;
class Rigidbody;
class Scene;

// What a query matches.
struct QueryFilter {
  int layerMask = ~0;
  bool hitTriggers = true;
  bool Accepts(const Collider& c) const;
};

// The Bullet world of one scene. Components register when enabled and leave when disabled;
// structural changes are applied lazily (before a step or a query), so a collider placed right
// after it was added goes in where it was placed.
class PhysicsWorld {
 public:
  PhysicsWorld(Scene& scene, const LayerMatrix& layers);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Scene& scene() const { return scene_; }

  void Add(Collider& c);
  void Remove(Collider& c);
  void Changed(Collider& c);
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);
  void Changed(Rigidbody& rb);
  void Add(Joint& j);
  void Remove(Joint& j);

  // Applies pending additions, removals and rebuilds.
  void Flush();
  // Brings bodies to where game code put their transforms.
  void SyncTransforms();
  // One fixed step: sync in, simulate, write poses back, joint breaks, contact callbacks.
  void Step(float dt);
  void SetGravity(const Vector3& g);
  // Layer matrix changed: pairs are found again under the new rules.
  void RefreshFilters();
  // Components registered here whose objects have moved to another scene.
  void FindStrangers(std::vector<Joint*>& joints, std::vector<Rigidbody*>& bodies, std::vector<Collider*>& colliders) const;

  bool Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter, RaycastHit* hit);
  void RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter, std::vector<RaycastHit>& out);
  bool SphereCast(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter, RaycastHit* hit);
  void OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter, std::vector<Collider*>& out);
  void OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                  const QueryFilter& filter, std::vector<Collider*>& out);
  Bounds BoundsOf(const Collider& c) const;

  btDiscreteDynamicsWorld& bullet() { return *world_; }
  // The live Bullet body of a registered Rigidbody, once built.
  static btRigidBody* BulletBody(const Rigidbody& rb);
  float fixedDelta() const { return lastDelta_; }

 private:
  struct JointEntry {
    Joint* joint;
    std::unique_ptr<btTypedConstraint> constraint;
    std::unique_ptr<btJointFeedback> feedback;
    PhysicsBody* a = nullptr;
    PhysicsBody* b = nullptr;
  };

  Rigidbody* OwnerOf(const Collider& c) const;
  void Place(Collider& c);
  void Detach(Collider& c);
  void Rebuild(PhysicsBody& body);
  void RebuildRigid(PhysicsBody& body);
  void RebuildSingle(PhysicsBody& body);
  void Insert(PhysicsBody& body);
  void Extract(PhysicsBody& body);
  void DestroyBody(PhysicsBody* body);
  void SyncBody(PhysicsBody& body);
  void WriteBack();
  void ConnectJoints();
  void DropJoints(const PhysicsBody* body);
  void CheckJointBreaks();
  void FillHit(const btCollisionObject* object, int part, const btVector3& point, const btVector3& normal,
               float distance, RaycastHit* hit) const;
  void CollectOverlaps(btCollisionObject& probe, const QueryFilter& filter, std::vector<Collider*>& out);

  Scene& scene_;
  const LayerMatrix& layers_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<PhysicsBody>> bodies_;
  std::vector<Collider*> unplaced_;  // registered colliders waiting for Flush
  std::vector<std::unique_ptr<JointEntry>> joints_;
  std::vector<Ref<Joint>> broken_;  // broken this step, told after the contact callbacks
  ContactTracker contacts_;
  bool pending_ = false;
  float lastDelta_ = 0.02f;
};

}  // namespace engine
