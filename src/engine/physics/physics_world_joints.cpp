/*
 * Keeps a list of joint entries and turns each into a Bullet constraint when its bodies are ready.
 * Add only queues the entry and sets pending_; ConnectJoints does the building and can be run
 * repeatedly, since connected entries are skipped. DropJoints takes constraints away but keeps the
 * entries, while CheckJointBreaks reads the solver's forces and puts overloaded joints in broken_
 * for Step to report.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

// Joints become Bullet constraints once both bodies exist, and break on their force limits.
namespace engine {

void PhysicsWorld::Add(Joint& j) {
  j.world_ = this;
  auto entry = std::make_unique<JointEntry>();
  entry->joint = &j;
  joints_.push_back(std::move(entry));
  pending_ = true;
}

void PhysicsWorld::Remove(Joint& j) {
  // Bullet holds a raw pointer, so the constraint leaves the world before erasing the entry frees
  // it.
  for (auto& e : joints_)
    if (e->joint == &j && e->constraint) world_->removeConstraint(e->constraint.get());
  std::erase_if(joints_, [&](const std::unique_ptr<JointEntry>& e) { return e->joint == &j; });
  j.world_ = nullptr;
  j.constraint_ = nullptr;
}

void PhysicsWorld::ConnectJoints() {
  for (auto& e : joints_) {
    if (e->constraint) continue;
    Joint& j = *e->joint;
    Rigidbody* a = j.GetComponent<Rigidbody>();
    // An unready joint is passed over, not dropped, so a later call can still connect it.
    if (!a || !a->body_ || a->world_ != this) continue;
    Rigidbody* b = j.connectedBody.get();
    if (b && (!b->body_ || b->world_ != this)) continue;
    if (a->body_->dirty || (b && b->body_->dirty)) continue;
    e->constraint.reset(j.Create(*a, b));
    if (!e->constraint) continue;
    e->feedback = std::make_unique<btJointFeedback>();
    // Bullet writes the solved forces here but does not own the struct, so the entry keeps it
    // alive.
    e->constraint->setJointFeedback(e->feedback.get());
    e->constraint->enableFeedback(true);
    e->a = a->body_;
    e->b = b ? b->body_ : nullptr;
    j.constraint_ = e->constraint.get();
    // The true turns off collisions between the two linked bodies.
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
    // Reaching a limit holds; passing either one breaks. With breakForce 100, a force of 100 stays
    // and 101 breaks.
    if (glm::length(j.currentForce_) <= j.breakForce && glm::length(j.currentTorque_) <= j.breakTorque) continue;
    world_->removeConstraint(e->constraint.get());
    e->constraint.reset();
    j.constraint_ = nullptr;
    // Only noted here, because Remove erases from joints_, which this loop is walking.
    broken_.emplace_back(&j);
  }
  // A broken joint stays listed (without a constraint) until its component goes.
  for (auto& ref : broken_)
    if (Joint* j = ref.get()) Remove(*j), j->world_ = nullptr;
}

}  // namespace engine
