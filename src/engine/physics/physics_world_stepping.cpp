/*
 * Moves poses between the scene's transforms and Bullet around each step. The synced pose kept on
 * each body is the link: SyncBody compares the transform with it to notice moves made by game
 * code, and WriteBack refreshes it so that simulated motion is not mistaken for one. Step runs its
 * callbacks last, once the transforms hold the new poses.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

// One fixed step: transforms in, simulate, poses out, then joint breaks and contact callbacks.
namespace engine {

void PhysicsWorld::SetGravity(const Vector3& g) {
  world_->setGravity(ToBt(g));
  // Bullet passes new world gravity only to bodies that are awake; ApplySettings reaches sleeping
  // ones too and respects useGravity.
  for (auto& b : bodies_)
    if (b->rigidbody && b->object) b->rigidbody->ApplySettings();
}

void PhysicsWorld::RefreshFilters() {
  for (auto& b : bodies_)
    if (b->inWorld) world_->refreshBroadphaseProxy(b->object.get());
}

// Only gathers the components whose object now belongs to another scene; the world's own lists
// stay unchanged.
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
  // A new scale calls for a rebuilt shape, not just a new pose.
  if (scale != b.syncedScale) {
    Rebuild(b);
    return;
  }
  // Without a Rigidbody the first collider decides, so such a body must have at least one.
  const int layer = b.rigidbody ? b.rigidbody->gameObject().layer() : b.colliders.front()->gameObject().layer();
  if (layer != b.layer) {
    b.layer = layer;
    world_->refreshBroadphaseProxy(b.object.get());
  }
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  btRigidBody* body = b.rigid();
  // Taken before the early return below, so it is fresh even for bodies nobody moved.
  if (body) b.velocityBeforeStep = FromBt(body->getLinearVelocity());
  Rigidbody* rb = b.rigidbody;
  const bool move = rb && (rb->movePosition_ || rb->moveRotation_);
  if (!move && p == b.syncedPosition && q == b.syncedRotation) return;
  const Vector3 targetP = move && rb->movePosition_ ? *rb->movePosition_ : p;
  const Quaternion targetQ = move && rb->moveRotation_ ? *rb->moveRotation_ : q;
  // A target is good for one sync only.
  if (rb) rb->movePosition_.reset(), rb->moveRotation_.reset();
  // Bullet places a body by its centre of mass. With position (0,0,0), no rotation and centre
  // (0,1,0), the Bullet origin is (0,1,0); WriteBack subtracts it again.
  const btTransform pose = ToBt(targetP + targetQ * b.centerOfMass, targetQ);
  if (b.motion) {
    // Kinematic: Bullet moves it there during the step, with the velocity that takes.
    b.motion->setWorldTransform(pose);
    // Following its own transform needs no write-back; a requested target does, as the transform
    // is not there yet.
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
  // Stores what the transform says now, not the target, which reaches it in WriteBack.
  b.syncedPosition = p;
  b.syncedRotation = q;
}

void PhysicsWorld::WriteBack() {
  for (auto& b : bodies_) {
    btRigidBody* body = b->rigid();
    if (!body) continue;
    const bool kinematic = b->motion != nullptr;
    // Sleeping bodies are skipped unless they were just placed.
    if (kinematic ? !b->moved : !body->isActive() && !b->moved) continue;
    b->moved = false;
    const btTransform& pose = body->getWorldTransform();
    const Quaternion q = FromBt(pose.getRotation());
    const Vector3 p = FromBt(pose.getOrigin()) - q * b->centerOfMass;
    Transform& t = b->transform();
    t.SetPositionAndRotation(p, q);
    // Read back from the transform because setting it may round, and SyncBody compares exactly.
    b->syncedPosition = t.position();
    b->syncedRotation = t.rotation();
  }
}

void PhysicsWorld::Step(float dt) {
  lastDelta_ = dt;
  SyncTransforms();
  for (auto& j : joints_)
    if (j->constraint) j->joint->BeforeStep();
  // With zero substeps Bullet advances once by exactly dt, without its own time accumulator.
  world_->stepSimulation(dt, 0, dt);
  WriteBack();
  CheckJointBreaks();
  contacts_.Collect(*dispatcher_);
  contacts_.Deliver();
  std::vector<Ref<Joint>> broken;
  // Emptied before any callback runs, so joints that break later go into a fresh list.
  broken.swap(broken_);
  for (auto& ref : broken)
    if (Joint* j = ref.get()) {
      j->onJointBreak.Invoke(j->breakForce);
      Destroy(j);
    }
}

}  // namespace engine
