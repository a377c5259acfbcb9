/*
 * Compares the collider pairs touching after a physics step with those already known and turns the
 * difference into callbacks on game objects. Collect refreshes the pair map from Bullet's
 * manifolds and queues enters, stays and exits, while Forget queues exits for a collider that is
 * leaving. Queue splits a change into two events, one for either side, and Deliver later drains
 * them through Send. Because callbacks run from the queue, what they add or remove does not
 * disturb the loops over manifolds and pairs.
 */
#include "engine/physics/contact_tracker.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Bullet keeps points a little apart from the surfaces; closer than this counts as touching.
constexpr float kTouchDistance = 0.005f;

// Slot in the high 32 bits, generation in the low: slot 3, generation 2 gives 0x300000002. A later
// object in the same slot with another generation therefore gets a different key.
uint64_t SlotKey(const Collider& c) { return (uint64_t(c.slot()) << 32) | c.generation(); }

bool IsDynamic(const PhysicsBody& b) { return b.rigidbody && !b.rigidbody->isKinematic(); }

const Rigidbody* OwnerOf(const PhysicsBody& b) { return b.rigidbody ? b.rigidbody : b.attached; }

// Collisions need a dynamic body on one side, trigger overlaps any rigidbody. A trigger moving with
// a body always overlaps that body's own colliders (and its other triggers): those are not news.
bool Reportable(const PhysicsBody& a, const PhysicsBody& b, bool trigger) {
  // Two static bodies both have a null owner and so report nothing, as do two bodies of the same
  // Rigidbody.
  if (trigger) return (OwnerOf(a) || OwnerOf(b)) && OwnerOf(a) != OwnerOf(b);
  return IsDynamic(a) || IsDynamic(b);
}

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher) {
  ++step_;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    auto* b0 = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
    auto* b1 = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
    if (!b0 || !b1) continue;
    const bool trigger = b0->trigger || b1->trigger;
    if (!Reportable(*b0, *b1, trigger)) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // Manifolds can hold points that are still apart. One at 0.01 is skipped here, one at 0.004
      // or with a negative (penetrating) distance counts.
      if (pt.getDistance() > kTouchDistance) continue;
      Collider* c0 = b0->PartAt(pt.m_index0);
      Collider* c1 = b1->PartAt(pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // The smaller key goes first, so a pair has one map entry whichever body Bullet lists first.
      bool swapped = SlotKey(*c0) > SlotKey(*c1);
      const Key key = swapped ? Key{SlotKey(*c1), SlotKey(*c0)} : Key{SlotKey(*c0), SlotKey(*c1)};
      auto [it, added] = pairs_.try_emplace(key);
      Pair& p = it->second;
      // True for the first touching point of this pair in this step: it drops the contacts of the
      // last step, and further points, even from another manifold, are appended.
      if (p.seen != step_) {
        p.seen = step_;
        p.contacts.clear();
        p.a = swapped ? c1 : c0;
        p.b = swapped ? c0 : c1;
        p.trigger = trigger;
        // On first touch the velocities before the step tell how hard they met.
        const PhysicsBody& ba = swapped ? *b1 : *b0;
        const PhysicsBody& bb = swapped ? *b0 : *b1;
        // After the step the solver has already taken the impact out of the velocities. If b fell
        // at 5 onto a resting a, the first touch reports (0, -5, 0), later steps what is left.
        p.relativeVelocity = p.fresh ? bb.velocityBeforeStep - ba.velocityBeforeStep : bb.velocity() - ba.velocity();
      }
      if (trigger) continue;
      // Bullet's normal points from body 1 towards body 0.
      const Vector3 normal = FromBt(pt.m_normalWorldOnB);
      const Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      p.contacts.push_back({point, swapped ? -normal : normal, pt.getDistance()});
    }
  }
  // Pairs not stamped with this step's number have stopped touching and exit. The rest enter if
  // fresh, else stay, and fresh is cleared after queueing so that an enter is sent once per touch.
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    if (p.seen != step_) {
      Queue(Phase::Exit, p);
      it = pairs_.erase(it);
      continue;
    }
    Queue(p.fresh ? Phase::Enter : Phase::Stay, p);
    p.fresh = false;
    ++it;
  }
}

void ContactTracker::Forget(const Collider& c) {
  const uint64_t key = SlotKey(c);
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.first == key || it->first.second == key) {
      // Exit is queued before the erase because the event is built from the pair's own data.
      Queue(Phase::Exit, it->second);
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
}

void ContactTracker::Queue(Phase phase, const Pair& p) {
  const bool withContacts = phase != Phase::Exit && !p.trigger;
  Event toA{phase, p.trigger, p.a, p.b, p.relativeVelocity, {}};
  // The mirrored event swaps self and other, so the velocity and the contact normals change sign
  // to stay relative to the receiver.
  Event toB{phase, p.trigger, p.b, p.a, -p.relativeVelocity, {}};
  if (withContacts) {
    toA.contacts = p.contacts;
    toB.contacts = p.contacts;
    for (ContactPoint& cp : toB.contacts) cp.normal = -cp.normal;
  }
  queue_.push_back(std::move(toA));
  queue_.push_back(std::move(toB));
}

void ContactTracker::Deliver() {
  // A callback may end up here again. The nested call returns at once and the outer loop picks up
  // whatever was queued, which keeps events in order.
  if (delivering_) return;
  delivering_ = true;
  while (!queue_.empty()) {
    // Taken off the queue before sending, since callbacks may append to it.
    Event e = std::move(queue_.front());
    queue_.pop_front();
    Send(e);
  }
  delivering_ = false;
}

void ContactTracker::Send(const Event& e) {
  Collider* self = e.self.get();
  Collider* other = e.other.get();
  // An event is dropped if either collider has gone since it was queued.
  if (!self || !other) return;
  Collision collision;
  if (!e.trigger) {
    collision.collider = other;
    collision.rigidbody = other->attachedRigidbody();
    collision.gameObject = &other->gameObject();
    collision.transform = &other->transform();
    collision.relativeVelocity = e.relativeVelocity;
    collision.contacts = e.contacts;
  }
  // The collider's object hears it, and so does the object of the body it belongs to.
  GameObject* receivers[2] = {&self->gameObject(), nullptr};
  // The second receiver is set only when the body sits on another object, so a collider on the
  // Rigidbody's own object is not told twice.
  if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != receivers[0])
    receivers[1] = &rb->gameObject();
  for (GameObject* receiver : receivers) {
    if (!receiver) continue;
    // Listeners are gathered as refs first because a callback may add or remove components, which
    // would upset a loop over the live list.
    std::vector<Ref<Component>> listeners;
    for (auto& c : receiver->components())
      if (c->isActiveAndEnabled()) listeners.emplace_back(c.get());
    for (auto& ref : listeners) {
      Component* c = ref.get();
      // Checked again before each call: an earlier listener may have destroyed or disabled this
      // component, or destroyed the other collider.
      if (!c || !c->isActiveAndEnabled() || !e.other) continue;
      if (e.trigger) {
        if (e.phase == Phase::Enter) c->OnTriggerEnter(*other);
        if (e.phase == Phase::Stay) c->OnTriggerStay(*other);
        if (e.phase == Phase::Exit) c->OnTriggerExit(*other);
      } else {
        if (e.phase == Phase::Enter) c->OnCollisionEnter(collision);
        if (e.phase == Phase::Stay) c->OnCollisionStay(collision);
        if (e.phase == Phase::Exit) c->OnCollisionExit(collision);
      }
    }
  }
}

}  // namespace engine
