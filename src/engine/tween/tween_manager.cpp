/*
 * Keeps tweens in pooled slots and takes them from creation through ticks and control calls back
 * to the free list. Acquire gives a slot a new serial, handles carry both, and Find turns away a
 * handle whose serial no longer fits. Tick advances playing tweens outside sequences and skips
 * nested ones. Killing only marks a slot and queues it in released_; Sweep recycles it when the
 * outermost Busy scope ends, so callbacks can kill or create tweens while a loop walks active_.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/transform.h"

namespace engine {

using namespace tween_flag;

TweenManager::TweenManager() = default;

// Tweens die with the runtime without callbacks: whatever they would touch is gone already.
TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() { return Runtime::Exists() ? &Runtime::Current().tweens() : nullptr; }

// Scopes nest, as when KillSlot runs inside ForEachMatch. Sweeping in an inner one would shorten
// active_ under the outer loop and free slots still in use there.
TweenManager::Busy::~Busy() {
  if (--m_.depth_ == 0) m_.Sweep();
}

void TweenManager::Tick(float deltaTime, float unscaledDeltaTime) {
  Busy busy(*this);
  const size_t count = active_.size();  // tweens created from here on wait for the next tick
  for (size_t i = 0; i < count; ++i) {
    // Read by index, as a callback may append to active_ and move its storage.
    const uint32_t slot = active_[i];
    TweenData& t = data_[slot];
    if (t.flags & (kKilled | kNested)) continue;
    if ((t.flags & kHasTarget) && !TargetAlive(t)) {
      MarkKilled(slot, false);
      continue;
    }
    // Lets through only tweens that are playing and not complete; a finished one kept for a
    // restart stays put.
    if ((t.flags & (kPlaying | kComplete)) != kPlaying) continue;
    const float step = ((t.flags & kUnscaled) ? unscaledDeltaTime : deltaTime) * t.timeScale;
    if (step > 0) Advance(slot, t.elapsed + step);
  }
}

uint32_t TweenManager::Acquire(TweenKind kind, float duration) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    // Both pools grow together, so one slot number serves for both.
    slot = data_.Grow();
    extras_.Grow();
  }
  TweenData& t = data_[slot];
  t = TweenData{};
  // Serial 0 marks a free slot, so it is skipped when the counter wraps.
  if (++nextSerial_ == 0) nextSerial_ = 1;
  t.serial = nextSerial_;
  t.kind = kind;
  t.duration = std::max(0.0f, duration);
  t.flags = kPlaying | kAutoKill;
  // Vibrations have a curve of their own, and for sequences and delayed calls progress has to
  // follow plain time.
  if (kind == TweenKind::Sequence || kind == TweenKind::Callback || kind == TweenKind::Vibration)
    t.ease = Ease::Linear;
  active_.push_back(slot);
  return slot;
}

void TweenManager::SetTarget(TweenData& t, const Object* target) {
  if (target) {
    t.targetSlot = target->slot();
    t.targetGeneration = target->generation();
    t.flags |= kHasTarget;
  } else {
    t.flags &= ~kHasTarget;
  }
}

bool TweenManager::TargetAlive(const TweenData& t) const {
  // The generation is passed along with the slot, so a new object in a reused slot is not taken
  // for the old target.
  return ObjectRegistry::Resolve(t.targetSlot, t.targetGeneration) != nullptr;
}

// A killed tween keeps its serial until the sweep, so the flag is tested too. That makes its
// handle inactive at once, even inside the callback that killed it.
TweenData* TweenManager::Find(uint32_t slot, uint32_t serial) {
  if (serial == 0 || slot >= data_.size()) return nullptr;
  TweenData& t = data_[slot];
  if (t.serial != serial || (t.flags & kKilled)) return nullptr;
  return (t.flags & kHasTarget) && !TargetAlive(t) ? nullptr : &t;
}

Tween TweenManager::CreateTransformTween(TweenKind kind, Transform& target, const Vector4& to, float duration,
                                         uint8_t options, bool local) {
  const uint32_t slot = Acquire(kind, duration);
  TweenData& t = data_[slot];
  SetTarget(t, &target);
  // Stored as given; Capture later applies the relative and From settings to it.
  t.to = to;
  t.options = options;
  if (local) t.flags |= kLocal;
  return Tween(slot, t.serial);
}

// Local is set because Capture and ApplyValue use local properties for this kind. The end value
// stays unused.
Tween TweenManager::CreateVibration(Transform& target, VibratedProperty property, Vibration vibration,
                                    float duration) {
  Tween tween = CreateTransformTween(TweenKind::Vibration, target, Vector4(0), duration,
                                     static_cast<uint8_t>(property), true);
  extras_[tween.slot_].vibration = std::move(vibration);
  return tween;
}

Tween TweenManager::CreatePath(Transform& target, std::vector<Vector3> waypoints, float duration, PathType type,
                               int resolution, bool local) {
  Tween tween = CreateTransformTween(TweenKind::Path, target, Vector4(0), duration, 0, local);
  auto path = std::make_unique<PathData>();
  // Waypoints are kept raw, since the curve can be built only in Capture, when the start position
  // is known.
  path->waypoints = std::move(waypoints);
  path->type = type;
  path->resolution = resolution;
  extras_[tween.slot_].path = std::move(path);
  return tween;
}

// With a null target there is no check for its loss, so whatever the accessor touches must live as
// long as the tween.
Tween TweenManager::CreateValue(const Object* target, std::unique_ptr<ValueAccess> access, bool spherical,
                                const Vector4& to, float duration) {
  const uint32_t slot = Acquire(TweenKind::Value, duration);
  TweenData& t = data_[slot];
  SetTarget(t, target);
  t.to = to;
  t.options = spherical ? 1 : 0;
  extras_[slot].access = std::move(access);
  return Tween(slot, t.serial);
}

// The delay is stored as the duration and the callback as onComplete, so it runs when this
// otherwise empty tween finishes.
Tween TweenManager::CreateCallback(float delay, std::function<void()> callback, bool unscaled) {
  const uint32_t slot = Acquire(TweenKind::Callback, delay);
  TweenData& t = data_[slot];
  if (unscaled) t.flags |= kUnscaled;
  if (callback) {
    extras_[slot].onComplete = std::move(callback);
    t.flags |= kHasOnComplete;
  }
  return Tween(slot, t.serial);
}

Sequence TweenManager::CreateSequence() {
  const uint32_t slot = Acquire(TweenKind::Sequence, 0);
  // A slot of kind Sequence must have this record, because MarkKilled reads it without a check.
  extras_[slot].sequence = std::make_unique<SequenceData>();
  return Sequence(slot, data_[slot].serial);
}

void TweenManager::MarkKilled(uint32_t slot, bool fireOnKill) {
  TweenData& t = data_[slot];
  // A slot queued twice would enter the free list twice and be handed to two tweens.
  if (t.flags & kKilled) return;
  t.flags |= kKilled;
  released_.push_back(slot);
  // The children go with their sequence, without their own onKill.
  if (t.kind == TweenKind::Sequence)
    for (const SequenceItem& item : extras_[slot].sequence->items)
      if (item.slot != kNoSlot) MarkKilled(item.slot, false);
  // Runs last, when the tween is already marked, so a callback that kills it again returns at the
  // first check.
  if (fireOnKill && (t.flags & kHasOnKill)) extras_[slot].onKill();
}

void TweenManager::KillSlot(uint32_t slot, bool complete) {
  Busy busy(*this);
  // Completion has to come first, as CompleteSlot ignores killed tweens. If it already kills the
  // tween, the MarkKilled below does nothing and onKill is not run twice.
  if (complete) CompleteSlot(slot);
  MarkKilled(slot, true);
}

void TweenManager::CompleteSlot(uint32_t slot) {
  Busy busy(*this);
  const TweenData& t = data_[slot];
  // An endless tween has no end to advance to, so a kill with complete set just kills it where it
  // is.
  if (t.loops < 0 || (t.flags & (kKilled | kComplete))) return;
  Advance(slot, FullDuration(t));
}

void TweenManager::RestartSlot(uint32_t slot, bool includeDelay) {
  Busy busy(*this);
  ResetToStart(slot);
  TweenData& t = data_[slot];
  // Clearing kStarted lets OnStart run again.
  t.flags = (t.flags & ~kStarted) | kPlaying;
  // Elapsed includes the delay, so with a delay of 2 the tween resumes at 2, where its first loop
  // begins.
  if (!includeDelay) t.elapsed = t.delay;
}

void TweenManager::RewindSlot(uint32_t slot) {
  Busy busy(*this);
  ResetToStart(slot);
  data_[slot].flags &= ~(kStarted | kPlaying);
}

void TweenManager::GotoSlot(uint32_t slot, float seconds, bool andPlay) {
  Busy busy(*this);
  TweenData& t = data_[slot];
  if (andPlay)
    t.flags |= kPlaying;
  else
    t.flags &= ~kPlaying;
  // Seconds count from the end of the delay: a delay of 1 and 2.5 seconds give 3.5 elapsed.
  // Negative values go to the start.
  Advance(slot, static_cast<double>(t.delay) + std::max(0.0f, seconds));
}

// Captures now instead of at the start, so the target already shows the start value while the
// tween is delayed or paused. Kinds without a plain end value are refused, as Settle has nothing
// to swap for them.
void TweenManager::MakeFrom(uint32_t slot, bool relative) {
  Busy busy(*this);
  TweenData& t = data_[slot];
  if (t.kind == TweenKind::Vibration || t.kind == TweenKind::Path || t.kind == TweenKind::RotateAdd ||
      t.kind == TweenKind::Callback || t.kind == TweenKind::Sequence) {
    Log::Warn("From() applies to tweens towards an end value; ignored for this tween");
    return;
  }
  if (t.flags & kCaptured) {
    Log::Warn("From() must be called before the tween starts; ignored");
    return;
  }
  t.flags |= kFrom;
  if (relative) t.flags |= kRelative;
  if (!Capture(slot)) {
    MarkKilled(slot, false);
    return;
  }
  ApplyValue(slot, Eased(t, slot, 0), 0);
}

bool TweenManager::Matches(const TweenFilter& filter, uint32_t slot) const {
  const TweenData& t = data_[slot];
  // Nested tweens are left out, so filtered calls reach them only through their sequence.
  if (t.flags & (kKilled | kNested)) return false;
  switch (filter.by) {
    case TweenFilter::By::All: return true;
    case TweenFilter::By::Id: return extras_[slot].id == filter.id;
    case TweenFilter::By::Target:
      return (t.flags & kHasTarget) && t.targetSlot == filter.slot && t.targetGeneration == filter.generation;
  }
  return false;
}

template <class Fn>
int TweenManager::ForEachMatch(const TweenFilter& filter, Fn&& fn) {
  Busy busy(*this);
  int touched = 0;
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t slot = active_[i];
    // Tested just before each call, so a tween killed by an earlier call in this loop is skipped.
    // The size taken above leaves out tweens created on the way.
    if (!Matches(filter, slot)) continue;
    fn(slot);
    ++touched;
  }
  return touched;
}

int TweenManager::Kill(const TweenFilter& filter, bool complete) {
  return ForEachMatch(filter, [&](uint32_t slot) { KillSlot(slot, complete); });
}

// The count includes matches that CompleteSlot leaves alone, such as endless ones.
int TweenManager::Complete(const TweenFilter& filter) {
  return ForEachMatch(filter, [&](uint32_t slot) { CompleteSlot(slot); });
}

int TweenManager::Pause(const TweenFilter& filter) {
  return ForEachMatch(filter, [&](uint32_t slot) { data_[slot].flags &= ~kPlaying; });
}

int TweenManager::Play(const TweenFilter& filter) {
  return ForEachMatch(filter, [&](uint32_t slot) { data_[slot].flags |= kPlaying; });
}

int TweenManager::Restart(const TweenFilter& filter) {
  return ForEachMatch(filter, [&](uint32_t slot) { RestartSlot(slot, true); });
}

int TweenManager::Rewind(const TweenFilter& filter) {
  return ForEachMatch(filter, [&](uint32_t slot) { RewindSlot(slot); });
}

int TweenManager::Count(const TweenFilter& filter, bool playingOnly) const {
  int n = 0;
  for (uint32_t slot : active_) {
    const TweenData& t = data_[slot];
    if (!Matches(filter, slot)) continue;
    // A tween whose target is gone stays in active_ until the next tick marks it, so it is left
    // out here.
    if ((t.flags & kHasTarget) && !TargetAlive(t)) continue;
    if (playingOnly && (t.flags & (kPlaying | kComplete)) != kPlaying) continue;
    ++n;
  }
  return n;
}

// Adds either a child tween or, when child is kNoSlot, a callback. False means the item was not
// added.
bool TweenManager::SequenceInsert(uint32_t sequence, uint32_t child, double at, std::function<void()> callback,
                                  bool prepend) {
  if (!SequenceOpen(sequence)) return false;
  TweenData& s = data_[sequence];
  SequenceData& seq = *extras_[sequence].sequence;
  SequenceItem item;
  item.start = std::max(0.0, at);
  item.end = item.start;
  if (child == kNoSlot) {
    item.callback = std::move(callback);
  } else {
    TweenData& c = data_[child];
    if (child == sequence || (c.flags & (kNested | kStarted)) || c.elapsed > 0) {
      Log::Warn("a tween joins a sequence only once, before it starts; ignored");
      return false;
    }
    // The sequence needs a finite length for the item, which endless loops cannot give.
    if (c.loops < 0) {
      Log::Warn("a tween with infinite loops cannot be nested in a sequence; it plays one loop");
      c.loops = 1;
    }
    // The distance is known only at capture, too late for placing the item now.
    if (c.flags & kSpeedBased) {
      Log::Warn("a speed-based tween cannot be nested in a sequence; its speed is taken as a duration");
      c.flags &= ~kSpeedBased;
    }
    // A child paused earlier is set playing again, as the sequence decides when it runs. The dirty
    // flag makes the next sweep take it out of active_; until then Tick skips it as nested.
    c.flags |= kNested | kPlaying;
    activeDirty_ = true;
    item.slot = child;
    item.end = item.start + FullDuration(c);
  }
  // Shifted before the new item goes in, so that item stays where it was put: prepending 2 seconds
  // moves items at 0 and 3 to 2 and 5.
  if (prepend) SequenceShift(sequence, item.end - item.start);
  // The length only grows: an item ending at 3 leaves a sequence of 5 at 5.
  s.duration = std::max(s.duration, static_cast<float>(item.end));
  // Searching for the first later start puts an equal one after those already there, which keeps
  // insertion order.
  auto position = std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                                   [](double t, const SequenceItem& i) { return t < i.start; });
  seq.items.insert(position, std::move(item));
  if (child != kNoSlot) seq.lastInsert = item.start;  // Join follows tweens, never callbacks
  return true;
}

bool TweenManager::SequenceOpen(uint32_t sequence) const {
  const TweenData& s = data_[sequence];
  // Once nested, the parent has already fixed this sequence's end from its length, so growing it
  // would overrun the place it was given.
  if ((s.flags & (kCaptured | kStarted | kNested)) || s.elapsed > 0) {
    Log::Warn("a sequence can only be built before it starts and before it is nested; ignored");
    return false;
  }
  return true;
}

// Adds empty time at the end and moves no items: 3 seconds extended by 2 become 5.
void TweenManager::SequenceExtend(uint32_t sequence, double seconds) {
  if (SequenceOpen(sequence)) data_[sequence].duration += static_cast<float>(seconds);
}

void TweenManager::SequenceShift(uint32_t sequence, double seconds) {
  if (!SequenceOpen(sequence)) return;
  TweenData& s = data_[sequence];
  for (SequenceItem& item : extras_[sequence].sequence->items) {
    item.start += seconds;
    item.end += seconds;
  }
  // Grows by the same amount as the items move, so empty time at the end is kept.
  s.duration += static_cast<float>(seconds);
}

void TweenManager::Sweep() {
  if (released_.empty() && !activeDirty_) return;
  for (uint32_t slot : released_) {
    // Serial 0 turns away old handles and is also how the erase below finds the freed slots.
    data_[slot].serial = 0;
    data_[slot].flags = 0;
    // Drops the callbacks and what they captured, and leaves the extras empty for the next
    // Acquire, which resets only the data.
    extras_[slot] = TweenExtras{};
    free_.push_back(slot);
  }
  released_.clear();
  std::erase_if(active_, [this](uint32_t slot) {
    const TweenData& t = data_[slot];
    // Nested children leave the list but keep their slots, which are freed when they are killed.
    return t.serial == 0 || (t.flags & kNested);
  });
  activeDirty_ = false;
}

}  // namespace engine
