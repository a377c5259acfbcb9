/*
 * Keeps a body's settings in plain fields and passes them to a Bullet body owned by the physics
 * world. Mass and kinematic changes go through the world's Changed, while drag, gravity and
 * constraints are pushed by ApplySettings. Motion calls reach the body through live(), which first
 * flushes pending work in the world. Velocities set without a live body wait in the pending
 * fields, and move targets wait for the next sync.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_visitor.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Bullet scales velocity by (1 - d)^dt each step; drag is meant as a loss of drag * dt per step.
float DampingFor(float drag, float dt) {
  // Solves (1 - d)^dt = 1 - drag * dt for d. Drag 1 at dt 0.02 should keep 0.98 per step; 0.98^50
  // is about 0.364, so d is about 0.636. Once drag * dt reaches 1, the result is 1 and the body
  // stops in a single step.
  if (drag <= 0 || dt <= 0) return 0;
  return std::clamp(1.0f - std::pow(std::max(0.0f, 1.0f - drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

// Bullet multiplies motion changes by these factors, so 0 locks an axis and 1 leaves it free.
btVector3 Unfrozen(uint32_t constraints, uint32_t x, uint32_t y, uint32_t z) {
  return {constraints & x ? 0.0f : 1.0f, constraints & y ? 0.0f : 1.0f, constraints & z ? 0.0f : 1.0f};
}

}  // namespace

Rigidbody::~Rigidbody() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::Reflect(FieldVisitor& v) {
  v.Field("mass", mass_);
  v.Field("drag", drag_);
  v.Field("angularDrag", angularDrag_);
  v.Field("useGravity", useGravity_);
  v.Field("isKinematic", isKinematic_);
  // The visitor works on a signed copy, stored back afterwards because it may have changed the
  // value.
  int constraints = static_cast<int>(constraints_);
  v.Field("constraints", constraints);
  constraints_ = static_cast<uint32_t>(constraints);
}

void Rigidbody::OnEnable() { PhysicsSystem::Get().WorldFor(gameObject().scene()).Add(*this); }

void Rigidbody::OnDisable() {
  if (!world_) return;
  // Coming back, the body carries on as it was.
  pendingVelocity_ = velocity();
  // Both velocities must be read before Remove, while the body can still answer.
  pendingAngularVelocity_ = angularVelocity();
  world_->Remove(*this);
}

// Flushes only when the body is absent or dirty, so ordinary calls stay cheap. Can still return
// null, so callers check.
btRigidBody* Rigidbody::live() const {
  if (world_ && (!body_ || !body_->object || body_->dirty)) world_->Flush();
  return world_ ? PhysicsWorld::BulletBody(*this) : nullptr;
}

void Rigidbody::ApplySettings() {
  // Does not flush, unlike live(); without a Bullet body the fields simply keep their values.
  btRigidBody* body = PhysicsWorld::BulletBody(*this);
  if (!body) return;
  const float dt = Runtime::Current().time().fixedDeltaTime();
  body->setDamping(DampingFor(drag_, dt), DampingFor(angularDrag_, dt));
  if (useGravity_) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(world_->bullet().getGravity());
  } else {
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // The flag only stops the world from assigning gravity later; what the body already has must
    // be cleared by hand.
    body->setGravity(btVector3(0, 0, 0));
  }
  body->setLinearFactor(Unfrozen(constraints_, kFreezePositionX, kFreezePositionY, kFreezePositionZ));
  body->setAngularFactor(Unfrozen(constraints_, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
}

void Rigidbody::SetMass(float mass) {
  // Bullet treats zero mass as static, so a dynamic body needs some mass.
  mass_ = std::max(mass, 1e-6f);
  if (world_) world_->Changed(*this);
}
void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  ApplySettings();
}
void Rigidbody::SetAngularDrag(float angularDrag) {
  angularDrag_ = std::max(angularDrag, 0.0f);
  ApplySettings();
}
void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  ApplySettings();
  // A sleeping body would otherwise hang in place after gravity is turned on.
  WakeUp();
}
void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  if (world_) world_->Changed(*this);
}
void Rigidbody::SetConstraints(uint32_t constraints) {
  constraints_ = constraints;
  ApplySettings();
}

Vector3 Rigidbody::velocity() const {
  btRigidBody* body = live();
  return body ? FromBt(body->getLinearVelocity()) : pendingVelocity_;
}
void Rigidbody::SetVelocity(const Vector3& v) {
  if (btRigidBody* body = live(); body && !isKinematic_) {
    body->setLinearVelocity(ToBt(v));
    body->activate(true);
  }
  // Stored even when a live body took the value, and for kinematic bodies it is all that happens.
  pendingVelocity_ = v;
}
Vector3 Rigidbody::angularVelocity() const {
  btRigidBody* body = live();
  return body ? FromBt(body->getAngularVelocity()) : pendingAngularVelocity_;
}
void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (btRigidBody* body = live(); body && !isKinematic_) {
    body->setAngularVelocity(ToBt(w));
    body->activate(true);
  }
  pendingAngularVelocity_ = w;
}
Vector3 Rigidbody::worldCenterOfMass() const {
  btRigidBody* body = live();
  return body ? FromBt(body->getCenterOfMassPosition()) : transform().position();
}

// Bullet divides by mass, so the modes that ignore mass multiply by it first: acceleration 3 on
// mass 2 applies force 6. Forces act during the next step, impulses change the velocity at once.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  btRigidBody* body = live();
  if (!body || isKinematic_) return;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    case ForceMode::Acceleration: body->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body->applyCentralImpulse(f * mass_); break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  btRigidBody* body = live();
  if (!body || isKinematic_) return;
  const btVector3 t = ToBt(torque);
  // Inertia plays the part here that mass has in AddForce. It is taken in world space because the
  // torque is.
  const btMatrix3x3 inertia = body->getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force: body->applyTorque(t); break;
    case ForceMode::Acceleration: body->applyTorque(inertia * t); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: body->applyTorqueImpulse(inertia * t); break;
  }
  body->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  btRigidBody* body = live();
  if (!body || isKinematic_) return;
  // Bullet wants the offset from the centre of mass, in world axes; the farther off centre, the
  // more the push also spins the body.
  const btVector3 rel = ToBt(position) - body->getCenterOfMassPosition();
  const bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  const btVector3 f = ToBt(force) * (perMass ? mass_ : 1.0f);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    body->applyForce(f, rel);
  else
    body->applyImpulse(f, rel);
  body->activate(true);
}

// Distance is measured from the real centre, direction from the lowered one. With force 100,
// centre (0,0,0), radius 6, upwardsModifier 4 and the body at (3,0,0), the direction is (0.6, 0.8,
// 0) and the fall-off 0.5, giving (30, 40, 0).
void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  const Vector3 com = worldCenterOfMass();
  const float distance = glm::length(com - centre);
  if (radius > 0 && distance > radius) return;
  const Vector3 from = centre - Vector3(0, upwardsModifier, 0);
  Vector3 direction = com - from;
  const float length = glm::length(direction);
  // A body right on the lowered centre has no direction of its own and is pushed straight up.
  direction = length > 1e-6f ? direction / length : Vector3(0, 1, 0);
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  AddForce(direction * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
  // Only records the target; the next SyncBody uses it, so a second call before then replaces the
  // first.
  movePosition_ = position;
  if (world_) live();
}
void Rigidbody::MoveRotation(const Quaternion& rotation) {
  // The rotation goes into the pose as it is, so it has to be of unit length.
  moveRotation_ = glm::normalize(rotation);
  if (world_) live();
}

void Rigidbody::Sleep() {
  if (btRigidBody* body = live(); body && !isKinematic_) {
    // Velocities are cleared so that the body does not resume its old motion on waking.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
  }
}
void Rigidbody::WakeUp() {
  if (btRigidBody* body = live(); body && !isKinematic_) body->activate(true);
}
bool Rigidbody::IsSleeping() const {
  btRigidBody* body = live();
  // False for kinematic bodies and for those without a live body.
  return body && !isKinematic_ && body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
