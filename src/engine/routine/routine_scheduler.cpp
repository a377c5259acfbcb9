/*
 * Runs coroutines kept in reusable slots. Start and StartChild register a frame through Add and
 * resume it at once; after that Tick walks the routines in start order and resumes those whose
 * wait is over. A finished child hands control straight back to its waiting parent inside Resume.
 * MarkStopped only queues a slot, and Sweep later releases it, but not while depth_ shows a
 * routine executing. Code that resumes a routine must look slots up again afterwards, since
 * entries_ may have grown.
 */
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

// Gives the frame to the scheduler. A false result resumes the parent immediately; true leaves it
// suspended until the child ends or is stopped.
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
  // Ready asks for a strictly greater count, so a wait set in frame 10 ends in frame 11 at the
  // earliest.
  w.frame = Runtime::Current().time().frameCount();
}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_)
    if (e.used) e.handle.destroy();
}

// The low 32 bits are the slot, the high 32 the generation. Id 0x0000000200000005 means slot 5,
// generation 2, and gives kNone once that slot has moved on to generation 3.
uint32_t RoutineScheduler::Find(uint64_t id) const {
  const uint32_t slot = static_cast<uint32_t>(id);
  if (slot >= entries_.size()) return kNone;
  const Entry& e = entries_[slot];
  return e.used && e.generation == static_cast<uint32_t>(id >> 32) ? slot : kNone;
}

uint32_t RoutineScheduler::Add(Component& owner, Routine::Handle handle, uint32_t parent) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[slot];
  e.used = true;
  e.stopped = false;
  e.owner = &owner;
  e.handle = handle;
  e.parent = parent;
  // New routines go to the front of the owner's list, so the old head must point back to this
  // slot.
  e.prevOfOwner = kNone;
  e.nextOfOwner = owner.routineHead_;
  if (owner.routineHead_ != kNone) entries_[owner.routineHead_].prevOfOwner = slot;
  owner.routineHead_ = slot;
  ++running_;
  order_.push_back(IdOf(slot));
  // Bounds the dead ids between ticks: with 10 routines running, compaction is tried once more
  // than 84 ids are listed.
  if (order_.size() > 2 * running_ + 64) CompactOrder();
  return slot;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Warn("routine not started: '" + owner.name() + "' is inactive");
    return {};
  }
  const uint32_t slot = Add(owner, routine.Release(), kNone);
  // Taken before the first run, because the routine may finish there and Sweep then frees the
  // slot. The returned handle simply no longer resolves.
  const uint64_t id = IdOf(slot);
  Resume(slot);
  Sweep();
  return {id};
}

bool RoutineScheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
  // The parent is kept as an index, since Add can reallocate entries_.
  const uint32_t p = current_;
  Component* owner = p == kNone ? nullptr : entries_[p].owner.get();
  if (!owner || entries_[p].handle != parent) {  // not scheduled: cannot happen through the public API
    child.destroy();
    return false;
  }
  const uint32_t c = Add(*owner, child, p);
  const uint64_t childId = IdOf(c);
  // The parent's wait does not name this child yet, so a child that finishes in this first run
  // does not resume its parent from inside Resume; the false result below does that.
  Resume(c);
  const uint32_t now = Find(childId);
  if (now == kNone || entries_[now].stopped || entries_[now].handle.done()) {
    if (now != kNone) MarkStopped(now);
    return false;  // finished synchronously: the parent goes on at once
  }
  // The parent was marked before its wait named the child, so MarkStopped could not reach the
  // child and it is stopped here.
  if (entries_[p].stopped) {  // the child stopped its parent
    MarkStopped(now);
    return true;
  }
  entries_[p].handle.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, 0, {}, childId};
  return true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (const uint32_t slot = Find(handle.id); slot != kNone) MarkStopped(slot);
  Sweep();
}

void RoutineScheduler::StopAll(Component& owner) {
  // Marking leaves the owner links intact, since only Release unlinks, so the walk can go on from
  // a marked slot.
  for (uint32_t slot = owner.routineHead_; slot != kNone; slot = entries_[slot].nextOfOwner) MarkStopped(slot);
  Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const uint32_t slot = Find(handle.id);
  return slot != kNone && !entries_[slot].stopped;
}

void RoutineScheduler::TickFrame() { Tick(false); }
void RoutineScheduler::TickFixed() { Tick(true); }

void RoutineScheduler::Tick(bool fixedPhase) {
  const size_t count = order_.size();  // routines started during the tick wait for the next one
  for (size_t i = 0; i < count; ++i) {
    // Looked up on each pass because a routine resumed earlier in this tick may have stopped this
    // one.
    const uint32_t slot = Find(order_[i]);
    if (slot == kNone || entries_[slot].stopped) continue;
    const Component* owner = entries_[slot].owner.get();
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      MarkStopped(slot);
      continue;
    }
    if (Ready(slot, fixedPhase)) Resume(slot);
  }
  Sweep();
  CompactOrder();
}

bool RoutineScheduler::Ready(uint32_t slot, bool fixedPhase) {
  const RoutineWait& w = entries_[slot].handle.promise().wait;
  const Time& t = Runtime::Current().time();
  using K = RoutineWait::Kind;
  // A fixed step serves only FixedStep waits; all other kinds are left to the frame tick.
  if (fixedPhase) return w.kind == K::FixedStep;
  switch (w.kind) {
    case K::NextFrame: return t.frameCount() > w.frame;
    // The tolerance lets a wait end when rounding leaves the clock a hair short of its target.
    case K::ScaledTime: return t.time() + Time::kTolerance >= w.until;
    case K::UnscaledTime: return t.unscaledTime() + Time::kTolerance >= w.until;
    case K::FixedStep: return false;
    case K::Until: return w.predicate();
    case K::While: return !w.predicate();
    case K::Child: {
      const uint32_t c = Find(w.child);
      // A child that finishes resumes its parent from Resume. This case covers a child stopped
      // from elsewhere, whose parent goes on at a frame tick.
      return c == kNone || entries_[c].stopped;
    }
  }
  return false;
}

void RoutineScheduler::Resume(uint32_t slot) {
  const uint64_t id = IdOf(slot);
  Routine::Handle h = entries_[slot].handle;
  // Resumes nest when a routine awaits a child, so the outer slot is put back afterwards.
  const uint32_t outer = current_;
  current_ = slot;
  // A depth above zero holds off Sweep, so the frame still exists when done() is asked below.
  ++depth_;
  h.resume();  // may add entries, so no references are held across it
  --depth_;
  current_ = outer;
  if (!h.done() || Find(id) != slot || entries_[slot].stopped) return;
  const uint32_t parent = entries_[slot].parent;
  MarkStopped(slot);
  // A parent waiting on this child goes on in the same frame.
  if (parent == kNone || entries_[parent].stopped) return;
  const RoutineWait& w = entries_[parent].handle.promise().wait;
  if (w.kind == RoutineWait::Kind::Child && w.child == id) Resume(parent);
}

void RoutineScheduler::MarkStopped(uint32_t slot) {
  Entry& e = entries_[slot];
  // Keeps a slot from entering stopped_ twice, which would destroy its frame twice and count
  // running_ down too far.
  if (e.stopped) return;
  e.stopped = true;
  --running_;
  stopped_.push_back(slot);
  const RoutineWait& w = e.handle.promise().wait;
  if (w.kind != RoutineWait::Kind::Child) return;
  // Stopping passes down the chain of awaited children, not up to the parent.
  if (const uint32_t child = Find(w.child); child != kNone && entries_[child].parent == slot) MarkStopped(child);
}

void RoutineScheduler::Release(uint32_t slot) {
  Entry& e = entries_[slot];
  e.handle.destroy();
  // A destroyed owner's list goes with it; a living one is unlinked.
  if (Component* owner = e.owner.get()) {
    if (e.prevOfOwner != kNone)
      entries_[e.prevOfOwner].nextOfOwner = e.nextOfOwner;
    else
      owner->routineHead_ = e.nextOfOwner;
    if (e.nextOfOwner != kNone) entries_[e.nextOfOwner].prevOfOwner = e.prevOfOwner;
  }
  // The generation outlives the reset of the entry, so handles to the old routine stop matching
  // when the slot is reused.
  const uint32_t next = e.generation + 1;
  e = Entry{};
  e.generation = next;
  free_.push_back(slot);
}

void RoutineScheduler::Sweep() {
  if (depth_ > 0) return;
  // Destroying a frame runs destructors, which may stop more routines.
  while (!stopped_.empty()) {
    const uint32_t slot = stopped_.back();
    stopped_.pop_back();
    Release(slot);
  }
}

void RoutineScheduler::CompactOrder() {
  // Tick walks order_ by index, so ids must not shift while a routine it resumed is executing.
  if (depth_ > 0) return;
  std::erase_if(order_, [this](uint64_t id) {
    const uint32_t slot = Find(id);
    return slot == kNone || entries_[slot].stopped;
  });
}

}  // namespace engine
