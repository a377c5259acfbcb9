#pragma once

#include <optional>

#include "engine/math/types.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;
struct PhysicsBody;

// Makes its object (and the colliders under it) one simulated body. Dynamic bodies write their
// pose to the transform after each physics step; moving the transform from game code teleports
// the body. Kinematic bodies follow their transform, or MovePosition/MoveRotation.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;
  void Reflect(FieldVisitor& v) override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  uint32_t constraints() const { return constraints_; }
  void SetConstraints(uint32_t constraints);  // RigidbodyConstraints flags

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& w);
  // World-space centre of mass.
  Vector3 worldCenterOfMass() const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  // Pushes away from centre (raised by nothing, lowered by upwardsModifier to lift bodies), falling
  // off linearly to zero at radius; radius 0 means no fall-off.
  void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // Kinematic bodies travel to the pose during the next step (pushing what they meet); dynamic ones
  // are placed there.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class PhysicsSystem;
  void ApplySettings();  // pushes the fields above to the live body
  btRigidBody* live() const;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  uint32_t constraints_ = kFreezeNone;
  // Velocities set before the body exists are applied when it joins the world.
  Vector3 pendingVelocity_{0}, pendingAngularVelocity_{0};
  std::optional<Vector3> movePosition_;
  std::optional<Quaternion> moveRotation_;
  PhysicsWorld* world_ = nullptr;
  PhysicsBody* body_ = nullptr;
};

}  // namespace engine
