/*
 * Turns joint components into Bullet constraints and reads angles back from them. Enabling a joint
 * adds it to its scene's physics world, which owns the constraint; disabling or destroying it
 * takes it out. The Create overrides build one frame in world space and express it in both bodies'
 * spaces, so the pose at that moment becomes the joint's rest pose. The hinge also applies its
 * limits, motor and spring before a step. Angles are degrees in the fields and radians towards
 * Bullet.
 */
#include "engine/physics/joints.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// A world frame at point whose z axis is axis (Bullet's hinge turns about z).
btTransform FrameAround(const Vector3& point, const Vector3& axis) {
  // Normalised because btPlaneSpace1 expects a unit vector, from which it derives two
  // perpendicular ones. Where x and y point around the axis is arbitrary, which is fine as both
  // bodies share the frame.
  const btVector3 z = ToBt(glm::normalize(axis));
  btVector3 x, y;
  btPlaneSpace1(z, x, y);
  // btMatrix3x3 takes its elements row by row, so x, y and z are interleaved to become the
  // columns.
  btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  return btTransform(basis, ToBt(point));
}

// A world frame at point with x along twist and y towards swing (Bullet's cone twists about x).
btTransform FrameWithAxes(const Vector3& point, const Vector3& twist, const Vector3& swing) {
  const Vector3 x = glm::normalize(twist);
  // Swing need not be perpendicular to twist. Twist (1,0,0) and swing (1,1,0) give z (0,0,1) and
  // then y (0,1,0). Parallel vectors would give a zero cross product that cannot be normalised, so
  // callers rule them out.
  const Vector3 z = glm::normalize(glm::cross(x, swing));
  const Vector3 y = glm::cross(z, x);
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  return btTransform(basis, ToBt(point));
}

}  // namespace

Joint::~Joint() {
  if (world_) world_->Remove(*this);
}

void Joint::Reflect(FieldVisitor& v) {
  v.Field("connectedBody", connectedBody);
  v.Field("anchor", anchor);
  v.Field("breakForce", breakForce);
  v.Field("breakTorque", breakTorque);
}

void Joint::OnEnable() {
  // Only a warning: the joint is registered all the same.
  if (!GetComponent<Rigidbody>())
    Log::Warn(std::string(TypeName()) + " on '" + name() + "' holds nothing until its object has a Rigidbody");
  PhysicsSystem::Get().WorldFor(gameObject().scene()).Add(*this);
}

void Joint::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Joint::Rebuild() {
  if (!world_) return;
  // Kept in a local because removal may clear world_, which would leave nothing to add the joint
  // back to.
  PhysicsWorld* world = world_;
  world->Remove(*this);
  world->Add(*this);
}

void HingeJoint::Reflect(FieldVisitor& v) {
  Joint::Reflect(v);
  v.Field("axis", axis);
  v.Field("useLimits", useLimits);
  v.Field("limits.min", limits.min);
  v.Field("limits.max", limits.max);
  v.Field("useSpring", useSpring);
  v.Field("spring.spring", spring.spring);
  v.Field("spring.damper", spring.damper);
  v.Field("spring.targetPosition", spring.targetPosition);
  v.Field("useMotor", useMotor);
  v.Field("motor.targetVelocity", motor.targetVelocity);
  v.Field("motor.force", motor.force);
}

btTypedConstraint* HingeJoint::Create(Rigidbody& a, Rigidbody* b) {
  // A zero axis cannot be normalised, so no constraint is made. The angle and velocity getters
  // cope with a null constraint and return 0.
  if (glm::length(axis) < 1e-6f) {
    Log::Error("HingeJoint on '" + name() + "' has no axis");
    return nullptr;
  }
  btRigidBody* ra = PhysicsWorld::BulletBody(a);
  const btTransform world = FrameAround(transform().TransformPoint(anchor), transform().TransformDirection(axis));
  // Inverse of the body's pose times the world frame gives the frame as seen from the body. Doing
  // the same for b makes both frames coincide now, which is why the angle starts at 0.
  const btTransform inA = ra->getWorldTransform().inverse() * world;
  if (!b) return new btHingeConstraint(*ra, inA);
  btRigidBody* rb = PhysicsWorld::BulletBody(*b);
  return new btHingeConstraint(*ra, *rb, inA, rb->getWorldTransform().inverse() * world);
}

// Limits, motor and spring are read afresh here, so edits to them act on the next step; axis and
// anchor are used only in Create and need Rebuild. The constraint must exist, as it is not checked
// for null.
void HingeJoint::BeforeStep() {
  auto* hinge = static_cast<btHingeConstraint*>(constraint_);
  if (useLimits)
    hinge->setLimit(glm::radians(limits.min), glm::radians(limits.max));
  else
    hinge->setLimit(1, -1);  // lower above upper: free
  const float dt = world_->fixedDelta();
  // Bullet takes the motor's strength as the largest impulse per step, so torque is multiplied by
  // the step time: 100 newton metres at 0.02 s is 2.
  hinge->enableAngularMotor(useMotor, glm::radians(motor.targetVelocity), motor.force * dt);
  btRigidBody& a = hinge->getRigidBodyA();
  btRigidBody& b = hinge->getRigidBodyB();
  // A sleeping body is not simulated, so the motor would have no effect on it.
  if (useMotor) a.activate(true), b.activate(true);
  if (!useSpring) return;
  // Column 2 of frame A is the hinge's z axis, turned here into world space.
  const btVector3 axisW = a.getWorldTransform().getBasis() * hinge->getAFrame().getBasis().getColumn(2);
  const float error = hinge->getHingeAngle() - glm::radians(spring.targetPosition);
  const float rate = (a.getAngularVelocity() - b.getAngularVelocity()).dot(axisW);
  // Spring and damper act per radian. At 30 degrees with target 10 and spring 10, the error is
  // about 0.35 and the torque about -3.5 around the axis. Body b gets the opposite torque, so the
  // pair gains no net spin from the spring.
  const btVector3 torque = axisW * -(spring.spring * error + spring.damper * rate);
  a.applyTorque(torque);
  b.applyTorque(-torque);
  a.activate(true);
  b.activate(true);
}

float HingeJoint::angle() const {
  auto* hinge = static_cast<btHingeConstraint*>(constraint_);
  return hinge ? glm::degrees(hinge->getHingeAngle()) : 0.0f;
}

float HingeJoint::velocity() const {
  auto* hinge = static_cast<btHingeConstraint*>(constraint_);
  if (!hinge) return 0;
  const btRigidBody& a = hinge->getRigidBodyA();
  const btVector3 axisW = a.getWorldTransform().getBasis() * hinge->getAFrame().getBasis().getColumn(2);
  // Only the part of the relative spin along the hinge axis counts, in the same sense as angle().
  return glm::degrees((a.getAngularVelocity() - hinge->getRigidBodyB().getAngularVelocity()).dot(axisW));
}

void ConeTwistJoint::Reflect(FieldVisitor& v) {
  Joint::Reflect(v);
  v.Field("axis", axis);
  v.Field("swingAxis", swingAxis);
  v.Field("swingLimit1", swingLimit1);
  v.Field("swingLimit2", swingLimit2);
  v.Field("twistLimit", twistLimit);
}

btTypedConstraint* ConeTwistJoint::Create(Rigidbody& a, Rigidbody* b) {
  // The cross product is also near zero when the two axes are parallel, which would leave the
  // frame's third axis undefined.
  if (glm::length(axis) < 1e-6f || glm::length(glm::cross(axis, swingAxis)) < 1e-6f) {
    Log::Error("ConeTwistJoint on '" + name() + "' needs an axis and a swing axis across it");
    return nullptr;
  }
  btRigidBody* ra = PhysicsWorld::BulletBody(a);
  const btTransform world = FrameWithAxes(transform().TransformPoint(anchor), transform().TransformDirection(axis),
                                          transform().TransformDirection(swingAxis));
  const btTransform inA = ra->getWorldTransform().inverse() * world;
  // Bullet's one-body form puts the other end at the world origin, so the world is a fixed body here.
  btRigidBody* rb = b ? PhysicsWorld::BulletBody(*b) : &btTypedConstraint::getFixedBody();
  auto* cone = new btConeTwistConstraint(*ra, *rb, inA, rb->getWorldTransform().inverse() * world);
  // Bullet's first span is about the frame's z (swinging towards y), the second about its y.
  const auto span = [](float degrees) { return glm::radians(std::clamp(degrees, 0.0f, 179.0f)); };
  // Spans are clamped before conversion: -5 acts as 0 and 200 as 179 degrees.
  cone->setLimit(span(swingLimit1), span(swingLimit2), span(twistLimit));
  return cone;
}

float ConeTwistJoint::swingAngle() const {
  auto* cone = static_cast<btConeTwistConstraint*>(constraint_);
  if (!cone) return 0;
  // Compares the twist axis as carried by either body. The two coincide when built, and turning
  // about the axis itself does not alter the result.
  const btVector3 x = cone->getRigidBodyA().getWorldTransform().getBasis() * cone->getAFrame().getBasis().getColumn(0);
  const btVector3 rest = cone->getRigidBodyB().getWorldTransform().getBasis() * cone->getBFrame().getBasis().getColumn(0);
  return glm::degrees(x.angle(rest));
}

float ConeTwistJoint::twistAngle() const {
  auto* cone = static_cast<btConeTwistConstraint*>(constraint_);
  return cone ? glm::degrees(cone->getTwistAngle()) : 0.0f;
}

btTypedConstraint* FixedJoint::Create(Rigidbody& a, Rigidbody* b) {
  btRigidBody* ra = PhysicsWorld::BulletBody(a);
  // The joint frame is body A's own pose, so A's side is the identity. With A at (2,0,0) and an
  // unrotated b at the origin, b's side is an offset of (2,0,0). The fixed body stands for the
  // world, so there the pose is used unchanged.
  const btTransform world = ra->getWorldTransform();
  if (!b) return new btFixedConstraint(*ra, btTypedConstraint::getFixedBody(), btTransform::getIdentity(), world);
  btRigidBody* rb = PhysicsWorld::BulletBody(*b);
  return new btFixedConstraint(*ra, *rb, btTransform::getIdentity(), rb->getWorldTransform().inverse() * world);
}

}  // namespace engine
