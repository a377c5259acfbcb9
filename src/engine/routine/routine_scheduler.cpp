#include "engine/routine/routine_scheduler.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  Log::Error("routine ended by an exception");
}

bool Routine::await_suspend(Handle parent) {
  return Runtime::Current().routines().StartChild(parent, Release());
}

void WaitForSeconds::Fill(RoutineWait& w) const {
  w.kind = RoutineWait::Kind::ScaledTime;
  w.until = Runtime::Current().time().time() + seconds;
}

void WaitForSecondsRealtime::Fill(RoutineWait& w) const {
  w.kind = RoutineWait::Kind::UnscaledTime;
  w.until = Runtime::Current().time().unscaledTime() + seconds;
}

void NextFrame::Fill(RoutineWait& w) const {
  w.kind = RoutineWait::Kind::NextFrame;
  w.frame = Runtime::Current().time().frameCount();
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine) return {};
  if (!owner.isActiveAndEnabled()) {
    Log::Warn("routine not started: '" + owner.name() + "' is inactive");
    return {};
  }
  const uint64_t id = nextId_++;
  entries_.push_back({id, Ref<Component>(&owner), routine.Release()});
  Resume(entries_.size() - 1);
  Sweep();
  return {id};
}

bool RoutineScheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
  Entry* p = nullptr;
  for (auto& e : entries_)
    if (e.handle == parent) p = &e;
  if (!p) {  // not scheduled: cannot happen through the public API
    child.destroy();
    return false;
  }
  const uint64_t id = nextId_++;
  const uint64_t parentId = p->id;
  entries_.push_back({id, p->owner, child, parentId});
  Resume(entries_.size() - 1);
  Entry* c = Find(id);
  if (!c || c->stopped || c->handle.done()) {
    if (c) c->stopped = true;
    return false;  // finished synchronously: the parent goes on at once
  }
  p = Find(parentId);
  p->handle.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, 0, {}, id};
  return true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Entry* e = Find(handle.id)) MarkStopped(*e);
  Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner.get() == &owner) e.stopped = true;
  Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const Entry* e = Find(handle.id);
  return e && !e->stopped;
}

void RoutineScheduler::TickFrame() { Tick(false); }
void RoutineScheduler::TickFixed() { Tick(true); }

void RoutineScheduler::Tick(bool fixedPhase) {
  const size_t count = entries_.size();  // routines started during the tick wait for the next one
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.stopped) continue;
    if (!e.owner || !e.owner->isActiveAndEnabled()) {
      MarkStopped(e);
      continue;
    }
    if (Ready(e, fixedPhase)) Resume(i);
  }
  Sweep();
}

bool RoutineScheduler::Ready(const Entry& e, bool fixedPhase) {
  const RoutineWait& w = e.handle.promise().wait;
  const Time& t = Runtime::Current().time();
  using K = RoutineWait::Kind;
  if (fixedPhase) return w.kind == K::FixedStep;
  switch (w.kind) {
    case K::NextFrame: return t.frameCount() > w.frame;
    case K::ScaledTime: return t.time() + Time::kTolerance >= w.until;
    case K::UnscaledTime: return t.unscaledTime() + Time::kTolerance >= w.until;
    case K::FixedStep: return false;
    case K::Until: return w.predicate();
    case K::While: return !w.predicate();
    case K::Child: {
      const Entry* c = Find(w.child);
      return !c || c->stopped;
    }
  }
  return false;
}

void RoutineScheduler::Resume(size_t index) {
  const uint64_t id = entries_[index].id;
  Routine::Handle h = entries_[index].handle;
  const uint64_t outer = current_;
  current_ = id;
  ++depth_;
  h.resume();  // may push to entries_, so no references are held across it
  --depth_;
  current_ = outer;
  if (!h.done()) return;
  Entry* e = Find(id);
  if (!e || e->stopped) return;
  e->stopped = true;
  // A parent waiting on this child goes on in the same frame.
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& p = entries_[i];
    if (p.id == e->parent && !p.stopped && p.handle.promise().wait.kind == RoutineWait::Kind::Child &&
        p.handle.promise().wait.child == id) {
      Resume(i);
      break;
    }
  }
}

void RoutineScheduler::MarkStopped(Entry& e) {
  e.stopped = true;
  const uint64_t id = e.id;
  for (auto& c : entries_)
    if (c.parent == id && !c.stopped) MarkStopped(c);
}

void RoutineScheduler::Sweep() {
  if (depth_ > 0) return;
  auto dead = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; });
  for (auto it = dead; it != entries_.end(); ++it) it->handle.destroy();
  entries_.erase(dead, entries_.end());
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
  for (auto& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

}  // namespace engine
