#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// Subscribable list of callbacks. Removing or adding during Invoke is safe: removed callbacks
// are skipped, added ones run from the next Invoke on.
//
// A component or object subscribes with itself as owner; the callback then never runs once the
// owner is destroyed, and the list drops it, so it may capture `this` and needs no guard and no
// Remove in OnDestroy:
//   OnScoreChanged.Add(*this, [this](int score) { label->text = std::to_string(score); });
// The form without an owner is for listeners that outlive every object (the app, a service).
template <class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;
  using Id = uint64_t;

  Id Add(const Object& owner, Fn fn) { return Push(std::move(fn), Ref<Object>(&owner), true); }
  Id Add(Fn fn) { return Push(std::move(fn), nullptr, false); }
  void Remove(Id id) {
    for (auto& e : entries_)
      if (e.id == id) e.fn = nullptr;
    if (depth_ == 0) Compact();
  }
  void Clear() {
    for (auto& e : entries_) e.fn = nullptr;
    if (depth_ == 0) Compact();
  }
  bool empty() const {
    for (auto& e : entries_)
      if (Callable(e)) return false;
    return true;
  }
  void Invoke(Args... args) {
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      Entry& e = entries_[i];
      if (!e.fn) continue;
      if (!Callable(e)) {
        e.fn = nullptr;
        continue;
      }
      auto fn = e.fn;  // the callback may add entries, which moves them
      fn(args...);
    }
    if (--depth_ == 0) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Entry {
    Id id;
    Fn fn;
    Ref<Object> owner;
    bool owned;
  };
  static bool Callable(const Entry& e) { return e.fn && (!e.owned || e.owner); }
  Id Push(Fn fn, Ref<Object> owner, bool owned) {
    // Lists that are rarely invoked still shed the callbacks of owners that have gone.
    if (depth_ == 0 && entries_.size() >= pruneAt_) {
      for (auto& e : entries_)
        if (!Callable(e)) e.fn = nullptr;
      Compact();
      pruneAt_ = std::max<size_t>(16, entries_.size() * 2);
    }
    entries_.push_back({nextId_, std::move(fn), owner, owned});
    return nextId_++;
  }
  void Compact() { std::erase_if(entries_, [](const Entry& e) { return !e.fn; }); }
  std::vector<Entry> entries_;
  size_t pruneAt_ = 16;
  Id nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine
