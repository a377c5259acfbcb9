#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Subscribable list of callbacks. Removing or adding during Invoke is safe: removed callbacks
// are skipped, added ones run from the next Invoke on.
template <class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;
  using Id = uint64_t;

  Id Add(Fn fn) {
    entries_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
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
      if (e.fn) return false;
    return true;
  }
  void Invoke(Args... args) {
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i)
      if (auto fn = entries_[i].fn) fn(args...);
    if (--depth_ == 0) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Entry {
    Id id;
    Fn fn;
  };
  void Compact() { std::erase_if(entries_, [](const Entry& e) { return !e.fn; }); }
  std::vector<Entry> entries_;
  Id nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine
