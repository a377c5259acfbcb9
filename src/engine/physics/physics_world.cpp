#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_factory.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Bullet's defaults put bodies to sleep while still visibly sliding.
constexpr float kSleepLinear = 0.08f, kSleepAngular = 0.1f;
constexpr float kIdentityDot = 0.99999f;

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

int GroupOf(const PhysicsBody& b) {
  if (b.rigidbody) return b.rigidbody->isKinematic() ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
  // A trigger riding on a body meets static colliders; a free-standing one behaves as static.
  return b.attached ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::StaticFilter;
}

int MaskOf(int group) {
  return group == btBroadphaseProxy::StaticFilter ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter
                                                  : btBroadphaseProxy::AllFilter;
}

}  // namespace

Transform& PhysicsBody::transform() const {
  return rigidbody ? rigidbody->transform() : colliders.front()->transform();
}

bool QueryFilter::Accepts(const Collider& c) const {
  return ((layerMask >> c.gameObject().layer()) & 1) && (hitTriggers || !c.isTrigger());
}

PhysicsWorld::PhysicsWorld(Scene& scene, const LayerMatrix& layers) : scene_(scene), layers_(layers) {
  gContactAddedCallback = CombineMaterials;
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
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

void PhysicsWorld::Add(Joint& j) {
  j.world_ = this;
  auto entry = std::make_unique<JointEntry>();
  entry->joint = &j;
  joints_.push_back(std::move(entry));
  pending_ = true;
}

void PhysicsWorld::Remove(Joint& j) {
  for (auto& e : joints_)
    if (e->joint == &j && e->constraint) world_->removeConstraint(e->constraint.get());
  std::erase_if(joints_, [&](const std::unique_ptr<JointEntry>& e) { return e->joint == &j; });
  j.world_ = nullptr;
  j.constraint_ = nullptr;
}

// ---- structure ----------------------------------------------------------------------------

Rigidbody* PhysicsWorld::OwnerOf(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->world_ == this && rb->body_) return rb;
  return nullptr;
}

btRigidBody* PhysicsWorld::BulletBody(const Rigidbody& rb) {
  return rb.body_ && rb.body_->object ? rb.body_->rigid() : nullptr;
}

void PhysicsWorld::Detach(Collider& c) {
  PhysicsBody* body = c.body_;
  if (!body) return;
  c.body_ = nullptr;
  if (body->rigidbody) {
    // The compound keeps its child until the rebuild; contacts with it report nothing meanwhile.
    body->colliders[c.part_] = nullptr;
    body->dirty = true;
    pending_ = true;
  } else {
    DestroyBody(body);
  }
}

void PhysicsWorld::Place(Collider& c) {
  Rigidbody* owner = OwnerOf(c);
  if (owner && !c.isTrigger()) {
    PhysicsBody* body = owner->body_;
    c.body_ = body;
    c.part_ = static_cast<int>(body->colliders.size());
    body->colliders.push_back(&c);
    body->dirty = true;
    return;
  }
  auto body = std::make_unique<PhysicsBody>();
  body->colliders.push_back(&c);
  body->trigger = c.isTrigger();
  body->attached = owner;
  c.body_ = body.get();
  c.part_ = 0;
  bodies_.push_back(std::move(body));
}

void PhysicsWorld::Flush() {
  if (!pending_) return;
  pending_ = false;
  std::vector<Collider*> placing;
  placing.swap(unplaced_);
  for (Collider* c : placing) Place(*c);
  for (auto& b : bodies_)
    if (b->dirty) Rebuild(*b);
  ConnectJoints();
}

void PhysicsWorld::DestroyBody(PhysicsBody* body) {
  Extract(*body);
  std::erase_if(bodies_, [&](const std::unique_ptr<PhysicsBody>& b) { return b.get() == body; });
}

void PhysicsWorld::Insert(PhysicsBody& b) {
  const int group = GroupOf(b);
  if (b.rigidbody)
    world_->addRigidBody(b.rigid(), group, MaskOf(group));
  else
    world_->addCollisionObject(b.object.get(), group, MaskOf(group));
  b.inWorld = true;
}

void PhysicsWorld::Extract(PhysicsBody& b) {
  if (!b.inWorld) return;
  if (b.rigidbody)
    world_->removeRigidBody(b.rigid());
  else
    world_->removeCollisionObject(b.object.get());
  b.inWorld = false;
}

void PhysicsWorld::Rebuild(PhysicsBody& body) {
  body.dirty = false;
  if (body.rigidbody)
    RebuildRigid(body);
  else
    RebuildSingle(body);
}

void PhysicsWorld::RebuildSingle(PhysicsBody& b) {
  Extract(b);
  Collider& c = *b.colliders.front();
  Transform& t = c.transform();
  b.syncedPosition = t.position();
  b.syncedRotation = t.rotation();
  b.syncedScale = t.lossyScale();
  b.layer = c.gameObject().layer();
  b.centerOfMass = c.center() * b.syncedScale;
  b.shape = BuildShape(c.Describe(), b.syncedScale);
  if (!b.object) b.object = std::make_unique<btCollisionObject>();
  b.object->setCollisionShape(b.shape.get());
  b.object->setUserPointer(&b);
  b.object->setWorldTransform(ToBt(b.syncedPosition + b.syncedRotation * b.centerOfMass, b.syncedRotation));
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  flags |= b.attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.object->setCollisionFlags(flags);
  b.object->setActivationState(b.attached ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  Insert(b);
}

void PhysicsWorld::RebuildRigid(PhysicsBody& b) {
  Rigidbody& rb = *b.rigidbody;
  Extract(b);
  std::erase(b.colliders, nullptr);
  Transform& t = rb.transform();
  b.syncedPosition = t.position();
  b.syncedRotation = t.rotation();
  b.syncedScale = t.lossyScale();
  b.layer = rb.gameObject().layer();
  const Quaternion inverse = glm::inverse(b.syncedRotation);

  struct Part {
    std::unique_ptr<btCollisionShape> shape;
    Vector3 position;
    Quaternion rotation;
  };
  std::vector<Part> parts;
  Vector3 weighted(0);
  float volume = 0;
  for (size_t i = 0; i < b.colliders.size(); ++i) {
    Collider& c = *b.colliders[i];
    c.part_ = static_cast<int>(i);
    Transform& ct = c.transform();
    const ShapeDescription d = c.Describe();
    const Vector3 scale = ct.lossyScale();
    Part p{BuildShape(d, scale), inverse * (ct.TransformPoint(c.center()) - b.syncedPosition),
           glm::normalize(inverse * ct.rotation())};
    const float v = ShapeVolume(d, scale);
    weighted += p.position * v;
    volume += v;
    parts.push_back(std::move(p));
  }
  b.centerOfMass = volume > 0 ? weighted / volume : Vector3(0);
  b.parts.clear();
  b.compound = !(parts.size() == 1 && std::abs(parts[0].rotation.w) > kIdentityDot);
  if (parts.empty()) {
    b.shape = std::make_unique<btEmptyShape>();
  } else if (!b.compound) {
    b.shape = std::move(parts[0].shape);
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (Part& p : parts) {
      compound->addChildShape(ToBt(p.position - b.centerOfMass, p.rotation), p.shape.get());
      b.parts.push_back(std::move(p.shape));
    }
    b.shape = std::move(compound);
  }

  const bool kinematic = rb.isKinematic();
  const float mass = kinematic ? 0.0f : std::max(rb.mass(), 1e-6f);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (parts.empty())
      inertia = btVector3(1, 1, 1) * mass;
    else
      b.shape->calculateLocalInertia(mass, inertia);
  }
  const btTransform pose = ToBt(b.syncedPosition + b.syncedRotation * b.centerOfMass, b.syncedRotation);
  if (!b.object) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.shape.get(), inertia);
    info.m_startWorldTransform = pose;
    b.object = std::make_unique<btRigidBody>(info);
    b.rigid()->setLinearVelocity(ToBt(rb.pendingVelocity_));
    b.rigid()->setAngularVelocity(ToBt(rb.pendingAngularVelocity_));
  } else {
    b.object->setCollisionShape(b.shape.get());
    b.rigid()->setMassProps(mass, inertia);
    b.object->setWorldTransform(pose);
  }
  btRigidBody* body = b.rigid();
  body->setUserPointer(&b);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body->setCollisionFlags(flags);
  if (kinematic) {
    b.motion = std::make_unique<btDefaultMotionState>(pose);
    body->setMotionState(b.motion.get());
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    if (b.motion) {
      // Released from kinematic control: it starts from rest, not with the speed it was moved at.
      body->setLinearVelocity(btVector3(0, 0, 0));
      body->setAngularVelocity(btVector3(0, 0, 0));
    }
    body->setMotionState(nullptr);
    b.motion.reset();
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0);
  }
  body->setInterpolationWorldTransform(pose);
  body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  body->updateInertiaTensor();
  Insert(b);
  rb.ApplySettings();
}

// ---- stepping -----------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vector3& g) {
  world_->setGravity(ToBt(g));
  for (auto& b : bodies_)
    if (b->rigidbody && b->object) b->rigidbody->ApplySettings();
}

void PhysicsWorld::RefreshFilters() {
  for (auto& b : bodies_)
    if (b->inWorld) world_->refreshBroadphaseProxy(b->object.get());
}

void PhysicsWorld::FindStrangers(std::vector<Joint*>& joints, std::vector<Rigidbody*>& bodies,
                                 std::vector<Collider*>& colliders) const {
  auto away = [this](const Component& c) { return &c.gameObject().scene() != &scene_; };
  for (auto& e : joints_)
    if (away(*e->joint)) joints.push_back(e->joint);
  for (auto& b : bodies_) {
    if (b->rigidbody && away(*b->rigidbody)) bodies.push_back(b->rigidbody);
    for (Collider* c : b->colliders)
      if (c && away(*c)) colliders.push_back(c);
  }
  for (Collider* c : unplaced_)
    if (away(*c)) colliders.push_back(c);
}

void PhysicsWorld::SyncTransforms() {
  Flush();
  for (auto& b : bodies_) SyncBody(*b);
}

void PhysicsWorld::SyncBody(PhysicsBody& b) {
  if (!b.object) return;
  Transform& t = b.transform();
  const Vector3 scale = t.lossyScale();
  if (scale != b.syncedScale) {
    Rebuild(b);
    return;
  }
  const int layer = b.rigidbody ? b.rigidbody->gameObject().layer() : b.colliders.front()->gameObject().layer();
  if (layer != b.layer) {
    b.layer = layer;
    world_->refreshBroadphaseProxy(b.object.get());
  }
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  btRigidBody* body = b.rigid();
  if (body) b.velocityBeforeStep = FromBt(body->getLinearVelocity());
  Rigidbody* rb = b.rigidbody;
  const bool move = rb && (rb->movePosition_ || rb->moveRotation_);
  if (!move && p == b.syncedPosition && q == b.syncedRotation) return;
  const Vector3 targetP = move && rb->movePosition_ ? *rb->movePosition_ : p;
  const Quaternion targetQ = move && rb->moveRotation_ ? *rb->moveRotation_ : q;
  if (rb) rb->movePosition_.reset(), rb->moveRotation_.reset();
  const btTransform pose = ToBt(targetP + targetQ * b.centerOfMass, targetQ);
  if (b.motion) {
    // Kinematic: Bullet moves it there during the step, with the velocity that takes.
    b.motion->setWorldTransform(pose);
    b.moved = move;
  } else {
    b.object->setWorldTransform(pose);
    if (body) {
      body->setInterpolationWorldTransform(pose);
      body->activate(true);
    } else {
      world_->updateSingleAabb(b.object.get());
    }
    if (move && body) b.moved = true;
  }
  b.syncedPosition = p;
  b.syncedRotation = q;
}

void PhysicsWorld::WriteBack() {
  for (auto& b : bodies_) {
    btRigidBody* body = b->rigid();
    if (!body) continue;
    const bool kinematic = b->motion != nullptr;
    if (kinematic ? !b->moved : !body->isActive() && !b->moved) continue;
    b->moved = false;
    const btTransform& pose = body->getWorldTransform();
    const Quaternion q = FromBt(pose.getRotation());
    const Vector3 p = FromBt(pose.getOrigin()) - q * b->centerOfMass;
    Transform& t = b->transform();
    t.SetPositionAndRotation(p, q);
    b->syncedPosition = t.position();
    b->syncedRotation = t.rotation();
  }
}

void PhysicsWorld::Step(float dt) {
  lastDelta_ = dt;
  SyncTransforms();
  for (auto& j : joints_)
    if (j->constraint) j->joint->BeforeStep();
  world_->stepSimulation(dt, 0, dt);
  WriteBack();
  CheckJointBreaks();
  contacts_.Collect(*dispatcher_);
  contacts_.Deliver();
  std::vector<Ref<Joint>> broken;
  broken.swap(broken_);
  for (auto& ref : broken)
    if (Joint* j = ref.get()) {
      j->onJointBreak.Invoke(j->breakForce);
      Destroy(j);
    }
}

// ---- joints -------------------------------------------------------------------------------

void PhysicsWorld::ConnectJoints() {
  for (auto& e : joints_) {
    if (e->constraint) continue;
    Joint& j = *e->joint;
    Rigidbody* a = j.GetComponent<Rigidbody>();
    if (!a || !a->body_ || a->world_ != this) continue;
    Rigidbody* b = j.connectedBody.get();
    if (b && (!b->body_ || b->world_ != this)) continue;
    if (a->body_->dirty || (b && b->body_->dirty)) continue;
    e->constraint.reset(j.Create(*a, b));
    if (!e->constraint) continue;
    e->feedback = std::make_unique<btJointFeedback>();
    e->constraint->setJointFeedback(e->feedback.get());
    e->constraint->enableFeedback(true);
    e->a = a->body_;
    e->b = b ? b->body_ : nullptr;
    j.constraint_ = e->constraint.get();
    world_->addConstraint(e->constraint.get(), true);
    a->body_->rigid()->activate(true);
  }
}

void PhysicsWorld::DropJoints(const PhysicsBody* body) {
  for (auto& e : joints_) {
    if (!e->constraint || (e->a != body && e->b != body)) continue;
    world_->removeConstraint(e->constraint.get());
    e->constraint.reset();
    e->joint->constraint_ = nullptr;
    e->a = e->b = nullptr;
    pending_ = true;  // reconnects once both bodies are back
  }
}

void PhysicsWorld::CheckJointBreaks() {
  for (auto& e : joints_) {
    if (!e->constraint) continue;
    Joint& j = *e->joint;
    j.currentForce_ = FromBt(e->feedback->m_appliedForceBodyA);
    j.currentTorque_ = FromBt(e->feedback->m_appliedTorqueBodyA);
    if (glm::length(j.currentForce_) <= j.breakForce && glm::length(j.currentTorque_) <= j.breakTorque) continue;
    world_->removeConstraint(e->constraint.get());
    e->constraint.reset();
    j.constraint_ = nullptr;
    broken_.emplace_back(&j);
  }
  // A broken joint stays listed (without a constraint) until its component goes.
  for (auto& ref : broken_)
    if (Joint* j = ref.get()) Remove(*j), j->world_ = nullptr;
}

// ---- queries ------------------------------------------------------------------------------

void PhysicsWorld::FillHit(const btCollisionObject* object, int part, const btVector3& point, const btVector3& normal,
                           float distance, RaycastHit* hit) const {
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
  const auto* box = static_cast<const btBoxShape*>(object.getCollisionShape());
  const btVector3 half = box->getHalfExtentsWithMargin();
  const btTransform& pose = object.getWorldTransform();
  const btVector3 o = pose.invXform(from);
  const btVector3 d = pose.invXform(to) - o;
  float enter = -1, leave = 1;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > half[i]) return false;
      continue;
    }
    float t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) enter = t0, axis = i;
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  if (axis < 0 || enter < 0 || enter > 1) return false;
  btVector3 local(0, 0, 0);
  local[axis] = d[axis] > 0 ? -1 : 1;
  *fraction = enter;
  *normal = pose.getBasis() * local;
  return true;
}

bool IsPlainBox(const btCollisionObject& object, const PhysicsBody* body) {
  return body && !body->compound && object.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

// Ray callbacks that test plain boxes themselves during the broadphase walk and leave every other
// shape to Bullet.
struct RayQuery : btCollisionWorld::RayResultCallback {
  const QueryFilter& filter;
  btVector3 from, to;
  RayQuery(const QueryFilter& f, const btVector3& a, const btVector3& b) : filter(f), from(a), to(b) {
    m_flags = kExactRay;
  }
  virtual void Found(const btCollisionObject* object, int part, float fraction, const btVector3& normal) = 0;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayResultCallback::needsCollision(proxy)) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    if (!IsPlainBox(*object, body)) return true;
    float fraction;
    btVector3 normal;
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
    return m_closestHitFraction;
  }
};

struct ClosestRay : RayQuery {
  int part = -1;
  btVector3 normal;
  using RayQuery::RayQuery;
  void Found(const btCollisionObject* object, int index, float fraction, const btVector3& n) override {
    if (fraction >= m_closestHitFraction) return;
    m_closestHitFraction = fraction;
    m_collisionObject = object;
    part = index;
    normal = n;
  }
};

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
  const btCollisionObject* object = nullptr;
  int part = -1;
  btVector3 point, normal;
  explicit ClosestSweep(const QueryFilter& f) : filter(f) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PartOf(r.m_hitCollisionObject, index);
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
  std::vector<Collider*>& out;
  Overlaps(const QueryFilter& f, std::vector<Collider*>& o) : filter(f), out(o) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // The probe is one of the two; the other is what it overlaps.
    const bool probeFirst = w0->getCollisionObject()->getUserPointer() == nullptr;
    const btCollisionObjectWrapper* w = probeFirst ? w1 : w0;
    Collider* c = PartOf(w->getCollisionObject(), probeFirst ? index1 : index0);
    if (cp.getDistance() <= 0 && c && filter.Accepts(*c) && std::find(out.begin(), out.end(), c) == out.end())
      out.push_back(c);
    return 0;
  }
};

constexpr float kLongestRay = 1e5f;

}  // namespace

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
  if (!b || !b->object) return {c.transform().position(), Vector3(0)};
  btVector3 lo, hi;
  const btTransform& pose = b->object->getWorldTransform();
  if (b->compound) {
    auto* compound = static_cast<const btCompoundShape*>(b->shape.get());
    compound->getChildShape(c.part_)->getAabb(pose * compound->getChildTransform(c.part_), lo, hi);
  } else {
    b->shape->getAabb(pose, lo, hi);
  }
  return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

}  // namespace engine
