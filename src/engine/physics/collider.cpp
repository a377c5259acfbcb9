/*
 * Ties a collider's enabled state to membership of its scene's physics world and to the system's
 * collider count. Edits to trigger state or centre are passed on to that world, and questions
 * about body or bounds flush it first so that pending changes are counted in.
 */
#include "engine/physics/collider.h"

#include "engine/assets/field_visitor.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace engine {

Collider::~Collider() { Leave(); }

void Collider::Reflect(FieldVisitor& v) {
  v.Field("isTrigger", isTrigger_);
  v.Field("center", center_);
  v.Field("friction", material_.friction);
  v.Field("bounciness", material_.bounciness);
}

void Collider::OnEnable() {
  PhysicsSystem& system = PhysicsSystem::Get();
  system.WorldFor(gameObject().scene()).Add(*this);
  system.CountCollider(+1);
}

void Collider::OnDisable() { Leave(); }

// Reached from both OnDisable and the destructor; the world_ test keeps a collider that is already
// out from being subtracted from the count twice.
void Collider::Leave() {
  if (!world_) return;
  world_->Remove(*this);
  PhysicsSystem::Get().CountCollider(-1);
}

void Collider::ShapeChanged() {
  if (world_) world_->Changed(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) { material_ = material; }

Rigidbody* Collider::attachedRigidbody() const {
  // A registered collider may still be waiting for its body, so the world is flushed before body_
  // is read.
  if (world_ && !body_) world_->Flush();
  if (!body_) return nullptr;
  return body_->rigidbody ? body_->rigidbody : body_->attached;
}

Bounds Collider::bounds() const {
  if (!world_) return {transform().position(), Vector3(0)};
  world_->Flush();
  return world_->BoundsOf(*this);
}

}  // namespace engine
