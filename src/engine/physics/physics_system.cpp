/*
 * Keeps one simulated world per scene, all sharing one gravity and one layer matrix. The
 * constructor hooks the physics phase and the loading and unloading of scenes; after that, each
 * step first moves components whose objects changed scene into the right world, then steps the
 * worlds in turn. Settings are stored here and pushed to the existing worlds, while a new world
 * picks them up in WorldFor.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>

#include "engine/assets/layer_mask.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"

namespace engine {

LayerMatrix::LayerMatrix() { std::fill(std::begin(rows_), std::end(rows_), ~0u); }

// An out-of-range layer collides with everything, which also keeps the shift below within 32 bits.
bool LayerMatrix::Collide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (rows_[a] >> b) & 1u;
}

void LayerMatrix::Set(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("layer collision: layers are 0 to 31, got " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  // Both rows change together so that the order of the layers doesn't matter: Set(3, 5, false)
  // clears bit 5 of row 3 and bit 3 of row 5.
  if (collide) {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
}

PhysicsSystem::PhysicsSystem() {
  Runtime& runtime = Runtime::Current();
  runtime.AddHook(FramePhase::PhysicsStep, [this] { Step(); });
  runtime.scenes().sceneLoaded.Add([this](Scene& scene, LoadSceneMode) { WorldFor(scene); });
  runtime.scenes().sceneUnloaded.Add([this](Scene& scene) { Drop(scene); });
  // Written straight to the matrix, as there are no worlds yet whose pairs need refreshing.
  for (auto [a, b] : LayerMask::IgnoredPairs()) layers_.Set(a, b, false);
}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Get() { return Runtime::Current().Service<PhysicsSystem>(); }

// Makes the world on first request. The reference survives growth of the list, since worlds sit
// behind unique_ptr, but ends when Drop removes the scene's world.
PhysicsWorld& PhysicsSystem::WorldFor(Scene& scene) {
  for (auto& w : worlds_)
    if (&w->scene() == &scene) return *w;
  worlds_.push_back(std::make_unique<PhysicsWorld>(scene, layers_));
  worlds_.back()->SetGravity(gravity_);
  return *worlds_.back();
}

void PhysicsSystem::Drop(Scene& scene) {
  // By now the scene's own objects are gone; any that moved away this frame still need a world.
  Rehome();
  std::erase_if(worlds_, [&](const std::unique_ptr<PhysicsWorld>& w) { return &w->scene() == &scene; });
}

void PhysicsSystem::SetGravity(const Vector3& g) {
  gravity_ = g;
  for (auto& w : worlds_) w->SetGravity(g);
}

void PhysicsSystem::SetLayerCollision(int a, int b, bool collide) {
  if (layers_.Collide(a, b) == collide) return;
  layers_.Set(a, b, collide);
  for (auto& w : worlds_) w->RefreshFilters();
}

void PhysicsSystem::Prepare() {
  for (auto& w : worlds_) w->Flush();
}

// Acts only when the count crosses zero: 0 to 1 adds the raycaster, 1 to 2 does nothing, 1 to 0
// removes it.
void PhysicsSystem::CountCollider(int change) {
  const bool had = colliders_ > 0;
  colliders_ += change;
  const bool has = colliders_ > 0;
  if (has && !had) PointerDispatcher::Current().AddRaycaster(&raycaster_);
  if (had && !has) PointerDispatcher::Current().RemoveRaycaster(&raycaster_);
}

void PhysicsSystem::Rehome() {
  std::vector<Joint*> joints;
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> colliders;
  for (auto& w : worlds_) w->FindStrangers(joints, bodies, colliders);
  if (joints.empty() && bodies.empty() && colliders.empty()) return;
  // Out of the old worlds first (joints before the bodies they hold), then into the new ones.
  for (Joint* j : joints) j->world_->Remove(*j);
  for (Rigidbody* rb : bodies) rb->world_->Remove(*rb);
  for (Collider* c : colliders) c->world_->Remove(*c);
  // A collider may go in ahead of its rigidbody: it is placed on an owner only at the next Flush,
  // and adding the body sends back any already placed.
  for (Collider* c : colliders) WorldFor(c->gameObject().scene()).Add(*c);
  for (Rigidbody* rb : bodies) WorldFor(rb->gameObject().scene()).Add(*rb);
  for (Joint* j : joints) WorldFor(j->gameObject().scene()).Add(*j);
}

void PhysicsSystem::Step() {
  Rehome();
  const float dt = Runtime::Current().time().fixedDeltaTime();
  // A callback may load or unload scenes only at the end of the frame, so the list holds.
  for (size_t i = 0; i < worlds_.size(); ++i) worlds_[i]->Step(dt);
}

}  // namespace engine
