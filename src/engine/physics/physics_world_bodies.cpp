/*
 * Turns registered colliders and rigidbodies into Bullet objects. Detach and Place change which
 * PhysicsBody holds a collider, and Flush then rebuilds the dirty bodies. A rebuild takes the
 * object out of the Bullet world, reads the transforms, makes new shapes and inserts it again, so
 * its collision group is renewed too. Solid colliders under a rigidbody share its body, while
 * static colliders and triggers get one each.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_factory.h"
#include "engine/scene/game_object.h"

// How registered components become Bullet bodies: placing colliders on their owners, rebuilding
// shapes and moving bodies in and out of the Bullet world.
namespace engine {
namespace {

// Bullet's defaults put bodies to sleep while still visibly sliding.
constexpr float kSleepLinear = 0.08f, kSleepAngular = 0.1f;
// Compared with |w| of a unit quaternion, the cosine of half the angle, so rotations below about
// half a degree count as none.
constexpr float kIdentityDot = 0.99999f;

int GroupOf(const PhysicsBody& b) {
  if (b.rigidbody) return b.rigidbody->isKinematic() ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
  // A trigger riding on a body meets static colliders; a free-standing one behaves as static.
  return b.attached ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::StaticFilter;
}

// Static objects leave their own group out of the mask, so two of them never form a pair.
int MaskOf(int group) {
  return group == btBroadphaseProxy::StaticFilter ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter
                                                  : btBroadphaseProxy::AllFilter;
}

}  // namespace

void PhysicsWorld::Detach(Collider& c) {
  PhysicsBody* body = c.body_;
  if (!body) return;
  c.body_ = nullptr;
  // The slot is nulled, not erased, so the other parts' indices still match Bullet's children
  // until RebuildRigid closes the gap.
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
    // Provisional, as nulled slots still count: after [A, null] a new part gets 2, and
    // RebuildRigid renumbers it to 1.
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

// Colliders are all placed before any rebuild, so a body gaining three parts is built once. Joints
// come last because a body has no Bullet object until its first rebuild.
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
  // Bullet skips a pair when neither side is active, so a riding trigger is kept awake to notice
  // static or sleeping objects.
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
  // Average of part positions weighted by volume: volume 1 at x = 0 and 3 at x = 4 give x = 3, so
  // the children sit at -3 and 1.
  b.centerOfMass = volume > 0 ? weighted / volume : Vector3(0);
  b.parts.clear();
  // A lone unrotated part can serve as the shape itself, while a rotated one needs a compound
  // child to carry its rotation. Having no parts also counts as compound, which makes PartAt
  // return null for every index.
  b.compound = !(parts.size() == 1 && std::abs(parts[0].rotation.w) > kIdentityDot);
  if (parts.empty()) {
    b.shape = std::make_unique<btEmptyShape>();
  } else if (!b.compound) {
    b.shape = std::move(parts[0].shape);
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (Part& p : parts) {
      // The compound doesn't own its children, so b.parts keeps them alive. They are added in
      // collider order, which PartAt relies on.
      compound->addChildShape(ToBt(p.position - b.centerOfMass, p.rotation), p.shape.get());
      b.parts.push_back(std::move(p.shape));
    }
    b.shape = std::move(compound);
  }

  const bool kinematic = rb.isKinematic();
  // Bullet treats zero mass as immovable, so a dynamic body is kept just above it.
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
    // Pending velocities apply only when the object is first made; later rebuilds reuse it, and
    // with it the current speed.
    b.rigid()->setLinearVelocity(ToBt(rb.pendingVelocity_));
    b.rigid()->setAngularVelocity(ToBt(rb.pendingAngularVelocity_));
  } else {
    b.object->setCollisionShape(b.shape.get());
    b.rigid()->setMassProps(mass, inertia);
    b.object->setWorldTransform(pose);
  }
  btRigidBody* body = b.rigid();
  body->setUserPointer(&b);
  // Set after the mass, because Bullet marks a zero-mass body static and a kinematic one must not
  // stay so.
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
    // Forced, because a plain setActivationState can't leave DISABLE_DEACTIVATION, which a
    // kinematic body had.
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0);
  }
  // Bullet derives a kinematic body's velocity from the change since this pose, so a stale one
  // would show up as a sudden speed.
  body->setInterpolationWorldTransform(pose);
  body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  body->updateInertiaTensor();
  Insert(b);
  rb.ApplySettings();
}

}  // namespace engine
