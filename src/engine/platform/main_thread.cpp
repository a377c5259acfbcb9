/*
 * Collects functions from other threads in a mutex-guarded list, which Drain empties and runs on
 * the calling thread.
 */
#include "engine/platform/main_thread.h"

#include <exception>
#include <mutex>
#include <vector>

#include "engine/platform/log.h"

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> items;
};

// Never destroyed: workers may still post while the process exits.
Queue& TheQueue() {
  static auto* queue = new Queue;
  return *queue;
}

}  // namespace

void MainThread::Post(std::function<void()> fn) {
  // An empty function would throw when called, so it is dropped here.
  if (!fn) return;
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.items.push_back(std::move(fn));
}

size_t MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    // Taking the whole list and releasing the lock before running it lets a function call Post
    // without deadlock.
    batch.swap(q.items);
  }
  for (auto& fn : batch) {
    // Caught one by one, so the rest still run; a function that threw counts in the result too.
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("a function posted to the main thread threw: ") + e.what());
    } catch (...) {
      Log::Error("a function posted to the main thread threw");
    }
  }
  return batch.size();
}

size_t MainThread::pendingCount() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.items.size();
}

}  // namespace engine
