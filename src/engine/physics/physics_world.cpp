#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

// The world's set-up and registration; bodies, stepping, joints and queries have files of their own.

namespace engine {
namespace {

// Average the two colliders' friction and bounciness instead of Bullet's product.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
  auto* b0 = static_cast<PhysicsBody*>(w0->getCollisionObject()->getUserPointer());
  auto* b1 = static_cast<PhysicsBody*>(w1->getCollisionObject()->getUserPointer());
  if (!b0 || !b1) return false;
  Collider* c0 = b0->PartAt(index0);
  Collider* c1 = b1->PartAt(index1);
  if (!c0 || !c1) return false;
  const PhysicMaterial& m0 = c0->material();
  const PhysicMaterial& m1 = c1->material();
  cp.m_combinedFriction = (m0.friction + m1.friction) * 0.5f;
  cp.m_combinedRestitution = (m0.bounciness + m1.bounciness) * 0.5f;
  return true;
}

// Broadphase pairs obey the collision groups and then the layer matrix.
class LayerFilter : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const LayerMatrix& layers) : layers_(layers) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* b0 = static_cast<PhysicsBody*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    auto* b1 = static_cast<PhysicsBody*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    return !b0 || !b1 || layers_.Collide(b0->layer, b1->layer);
  }

 private:
  const LayerMatrix& layers_;
};

}  // namespace

Transform& PhysicsBody::transform() const {
  return rigidbody ? rigidbody->transform() : colliders.front()->transform();
}

PhysicsWorld::PhysicsWorld(Scene& scene, const LayerMatrix& layers) : scene_(scene), layers_(layers) {
  gContactAddedCallback = CombineMaterials;
  // Bullet's default pools (4096 manifolds and algorithms, about 4 MB written at start) are far
  // more than a level's contacts; past the pool it allocates one at a time.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 256;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  filter_ = std::make_unique<LayerFilter>(layers_);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  // Static colliders update their bounds when moved, not every step.
  world_->setForceUpdateAllAabbs(false);
  // Stacks (cans, boxes) settle without creeping sideways and so fall asleep.
  world_->getSolverInfo().m_numIterations = 20;
  world_->getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& j : joints_) {
    if (j->constraint) world_->removeConstraint(j->constraint.get());
    j->joint->world_ = nullptr;
    j->joint->constraint_ = nullptr;
  }
  joints_.clear();
  for (auto& b : bodies_) {
    Extract(*b);
    for (Collider* c : b->colliders)
      if (c) c->world_ = nullptr, c->body_ = nullptr;
    if (b->rigidbody) b->rigidbody->world_ = nullptr, b->rigidbody->body_ = nullptr;
  }
  for (Collider* c : unplaced_) c->world_ = nullptr;
}

// ---- registration -------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
  c.world_ = this;
  unplaced_.push_back(&c);
  pending_ = true;
}

void PhysicsWorld::Remove(Collider& c) {
  contacts_.Forget(c);
  Detach(c);
  std::erase(unplaced_, &c);
  c.world_ = nullptr;
  contacts_.Deliver();
}

void PhysicsWorld::Changed(Collider& c) {
  if (!c.body_) return;
  Detach(c);
  unplaced_.push_back(&c);
  pending_ = true;
}

void PhysicsWorld::Add(Rigidbody& rb) {
  rb.world_ = this;
  auto body = std::make_unique<PhysicsBody>();
  body->rigidbody = &rb;
  rb.body_ = body.get();
  bodies_.push_back(std::move(body));
  // Colliders below it that were static (or riding on an outer body) now belong to it.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
    if (c->world_ == this) Changed(*c);
  pending_ = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  PhysicsBody* body = rb.body_;
  if (!body) return;
  std::vector<Collider*> parts;
  for (Collider* c : body->colliders)
    if (c) parts.push_back(c);
  for (auto& other : bodies_)
    if (other->attached == &rb)
      for (Collider* c : other->colliders)
        if (c) parts.push_back(c);
  for (Collider* c : parts) {
    contacts_.Forget(*c);
    Detach(*c);
    unplaced_.push_back(c);
  }
  DropJoints(body);
  DestroyBody(body);
  rb.body_ = nullptr;
  rb.world_ = nullptr;
  pending_ = true;
  contacts_.Deliver();
}

void PhysicsWorld::Changed(Rigidbody& rb) {
  if (rb.body_) {
    rb.body_->dirty = true;
    pending_ = true;
  }
}

Rigidbody* PhysicsWorld::OwnerOf(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->world_ == this && rb->body_) return rb;
  return nullptr;
}

btRigidBody* PhysicsWorld::BulletBody(const Rigidbody& rb) {
  return rb.body_ && rb.body_->object ? rb.body_->rigid() : nullptr;
}

}  // namespace engine
