#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Brings work from other threads (HTTP results, vendor callbacks) onto the main thread. The
// runtime drains the queue once per frame at the start of its input phase.
class MainThread {
 public:
  // Any thread. Functions run in the order they were posted.
  static void Post(std::function<void()> fn);
  // Main thread: runs what was queued before the call and returns how many ran. Functions
  // posted while draining wait for the next drain, so a function that posts itself cannot
  // hold up a frame.
  static size_t Drain();
  static size_t pendingCount();
};

}  // namespace engine
