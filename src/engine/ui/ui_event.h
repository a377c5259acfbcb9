#pragma once

#include <utility>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/ui/bound_call.h"

namespace engine {

// A widget event with two kinds of listeners: persistent ones, wired when a screen or template is
// built, and run-time ones added by behaviours. RemoveAllListeners drops only the run-time ones,
// so a behaviour that clears its button on disable keeps the screen's own wiring.
// The template's bound calls (the widget reflects them as its event's field) are persistent too.
// Persistent listeners run first, then bound calls, then run-time ones.
// A listener added with an owner (the component that listens) stops once the owner is destroyed,
// as with CallbackList:
//   button->onClick.AddListener(*this, [this] { Open(); });
template <class... Args>
class UIEvent {
 public:
  using Fn = typename CallbackList<Args...>::Fn;
  using Id = typename CallbackList<Args...>::Id;

  Id AddListener(const Object& owner, Fn fn) { return runtime_.Add(owner, std::move(fn)); }
  Id AddListener(Fn fn) { return runtime_.Add(std::move(fn)); }
  void RemoveListener(Id id) { runtime_.Remove(id); }
  void RemoveAllListeners() { runtime_.Clear(); }

  Id AddPersistentListener(const Object& owner, Fn fn) { return persistent_.Add(owner, std::move(fn)); }
  Id AddPersistentListener(Fn fn) { return persistent_.Add(std::move(fn)); }
  void RemovePersistentListener(Id id) { persistent_.Remove(id); }

  bool hasListeners() const { return !runtime_.empty() || !persistent_.empty() || !bound.empty(); }

  void Invoke(Args... args) {
    persistent_.Invoke(args...);
    for (const BoundCall& call : bound) call.Invoke(MethodArgument(args...));
    runtime_.Invoke(args...);
  }

  std::vector<BoundCall> bound;

 private:
  CallbackList<Args...> persistent_;
  CallbackList<Args...> runtime_;
};

}  // namespace engine
