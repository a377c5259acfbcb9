#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

class btDispatcher;

namespace engine {

class Collider;

// Turns Bullet's touching pairs into enter, stay and exit callbacks per pair of colliders.
// Collider pairs are keyed by object slots, so callbacks come in the same order on every run.
class ContactTracker {
 public:
  // Reads the pairs touching after a step and queues their callbacks.
  void Collect(btDispatcher& dispatcher);
  // Queues exits for every pair the collider is in; called as it leaves the world, with Deliver
  // once the world is consistent again.
  void Forget(const Collider& c);
  // Delivers what is queued, in order, so a pair's exit always follows its enter. Callbacks may add
  // and remove colliders: what that queues is delivered by the same call.
  void Deliver();
  size_t pairCount() const { return pairs_.size(); }

 private:
  enum class Phase { Enter, Stay, Exit };
  struct Pair {
    Ref<Collider> a, b;
    bool trigger = false;
    bool fresh = true;
    uint64_t seen = 0;
    Vector3 relativeVelocity{0};  // of b relative to a
    std::vector<ContactPoint> contacts;  // normals point from b to a
  };
  struct Event {
    Phase phase;
    bool trigger;
    Ref<Collider> self, other;
    Vector3 relativeVelocity{0};
    std::vector<ContactPoint> contacts;
  };
  using Key = std::pair<uint64_t, uint64_t>;

  void Queue(Phase phase, const Pair& pair);
  static void Send(const Event& e);

  std::map<Key, Pair> pairs_;
  std::deque<Event> queue_;
  uint64_t step_ = 0;
  bool delivering_ = false;
};

}  // namespace engine
