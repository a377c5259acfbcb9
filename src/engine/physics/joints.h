#pragma once

#include <limits>

#include "engine/core/callback_list.h"
#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/scene/component.h"

class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Ties its object's Rigidbody to connectedBody (or to the world when that is empty). The bodies
// joined do not collide with each other. A joint whose reaction exceeds breakForce or breakTorque
// breaks: onJointBreak fires with the break force and the component is destroyed.
class Joint : public Component {
 public:
  static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

  ~Joint() override;
  void Reflect(FieldVisitor& v) override;

  Ref<Rigidbody> connectedBody;
  Vector3 anchor{0};  // in the object's local space
  float breakForce = kUnbreakable;
  float breakTorque = kUnbreakable;
  CallbackList<float> onJointBreak;

  // Reaction of the last step on this object's body.
  Vector3 currentForce() const { return currentForce_; }
  Vector3 currentTorque() const { return currentTorque_; }

  // Call after changing the fields of a live joint; rebuilds it from the current poses.
  void Rebuild();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class PhysicsSystem;
  friend class HingeJoint;
  friend class FixedJoint;
  friend class ConeTwistJoint;
  // Builds the Bullet constraint between the two live bodies (b null: the world); frames are the
  // bodies' centre-of-mass frames.
  virtual btTypedConstraint* Create(Rigidbody& a, Rigidbody* b) = 0;
  // Per step, before the solver (springs).
  virtual void BeforeStep() {}

  PhysicsWorld* world_ = nullptr;
  btTypedConstraint* constraint_ = nullptr;  // owned by the world
  Vector3 currentForce_{0}, currentTorque_{0};
};

struct JointLimits {
  float min = 0, max = 0;  // degrees
};
struct JointSpring {
  float spring = 0, damper = 0, targetPosition = 0;  // targetPosition in degrees
};
struct JointMotor {
  float targetVelocity = 0, force = 0;  // degrees per second, newton metres
};

// Rotation about axis (object-local) through anchor. The angle is 0 in the pose it was built in.
class HingeJoint : public Joint {
 public:
  void Reflect(FieldVisitor& v) override;

  Vector3 axis{1, 0, 0};
  bool useLimits = false;
  JointLimits limits;
  bool useSpring = false;
  JointSpring spring;
  bool useMotor = false;
  JointMotor motor;

  float angle() const;     // degrees
  float velocity() const;  // degrees per second, about the axis

 private:
  btTypedConstraint* Create(Rigidbody& a, Rigidbody* b) override;
  void BeforeStep() override;
};

// A ball joint with a cone and a twist limit, as a ragdoll's shoulders, hips and neck have: the
// body may swing its twist axis (object-local, through anchor) away from where it was built by up
// to swingLimit1 degrees towards swingAxis's side and swingLimit2 towards the third axis, and
// turn about it by up to twistLimit degrees either way.
class ConeTwistJoint : public Joint {
 public:
  void Reflect(FieldVisitor& v) override;

  Vector3 axis{1, 0, 0};
  Vector3 swingAxis{0, 1, 0};
  float swingLimit1 = 45;
  float swingLimit2 = 45;
  float twistLimit = 20;

  // Degrees from the built pose: how far the twist axis has swung, and the turn about it.
  float swingAngle() const;
  float twistAngle() const;

 private:
  btTypedConstraint* Create(Rigidbody& a, Rigidbody* b) override;
};

// Holds the two bodies in the relative pose they were in when it was built.
class FixedJoint : public Joint {
 public:

 private:
  btTypedConstraint* Create(Rigidbody& a, Rigidbody* b) override;
};

}  // namespace engine
