// Time, loops and callbacks of tweens and sequences.

#include <algorithm>
#include <cmath>

#include "engine/tween/tween_manager.h"

namespace engine {

using namespace tween_flag;

bool TweenManager::Fire(uint32_t slot, uint32_t flag, std::function<void()> TweenExtras::*callback) {
  if (!(data_[slot].flags & flag)) return true;
  const uint32_t serial = data_[slot].serial;
  (extras_[slot].*callback)();
  return Alive(slot, serial);
}

float TweenManager::Eased(const TweenData& t, uint32_t slot, float progress) const {
  if (t.ease == Ease::Linear) return progress;
  if (t.ease == Ease::Custom) {
    const AnimationCurve& curve = *extras_[slot].curve;
    return curve.Evaluate(curve.startTime() + progress * (curve.endTime() - curve.startTime()));
  }
  return EvaluateEase(t.ease, progress, t.duration, t.overshoot, t.period);
}

// Every callback may kill, restart or move the tween; after one, the advance goes on only if
// the tween is still alive and still where this advance put it.
void TweenManager::Advance(uint32_t slot, double to) {
  TweenData& t = data_[slot];
  const uint32_t serial = t.serial;
  double elapsed = std::clamp(to, 0.0, FullDuration(t));
  const double previous = t.elapsed;
  t.elapsed = elapsed;
  const double delay = t.delay;
  auto undisturbed = [&] { return Alive(slot, serial) && t.elapsed == elapsed; };

  if (elapsed < delay) {
    if ((t.flags & kCaptured) && previous >= delay) {  // a sequence played it back into its delay
      t.loop = 0;
      t.flags &= ~kComplete;
      ApplyAt(slot, 0, 0);
    }
    return;
  }
  if (!(t.flags & kCaptured)) {
    if (!Capture(slot)) {
      if (!(t.flags & kNested)) MarkKilled(slot, false);
      return;
    }
    elapsed = t.elapsed = std::clamp(to, 0.0, FullDuration(t));  // a speed-based duration is known now
  }
  if (!(t.flags & kStarted)) {
    t.flags |= kStarted;
    if (!Fire(slot, kHasOnStart, &TweenExtras::onStart) || !undisturbed()) return;
  }

  const double cycles = (elapsed - delay) / t.duration;  // loops played, fractional
  int loop;
  float progress;
  bool done;
  // Judged on the time asked for too: delay + loops * duration - delay may round below the end.
  if (!(t.duration > 0) || to >= FullDuration(t) || (t.loops >= 0 && cycles >= t.loops)) {
    loop = std::max(t.loops, 1) - 1;
    progress = 1;
    done = true;
  } else {
    loop = static_cast<int>(cycles);
    progress = static_cast<float>(cycles - loop);
    done = false;
  }

  while (t.loop < loop) {
    ApplyAt(slot, t.loop, 1);
    ++t.loop;
    if (!undisturbed() || !Fire(slot, kHasOnStepComplete, &TweenExtras::onStepComplete) || !undisturbed()) return;
    if (t.kind == TweenKind::Sequence && t.loopType != LoopType::Yoyo) ResetChildren(slot);
  }
  t.loop = loop;

  if (!ApplyAt(slot, loop, progress)) {
    if (!(t.flags & kNested)) MarkKilled(slot, false);
    return;
  }
  if (!undisturbed() || !Fire(slot, kHasOnUpdate, &TweenExtras::onUpdate) || !undisturbed()) return;
  if (!done) {
    t.flags &= ~kComplete;
    return;
  }
  if (t.flags & kComplete) return;
  t.flags |= kComplete;
  if (!Fire(slot, kHasOnStepComplete, &TweenExtras::onStepComplete) || !undisturbed()) return;
  if (!Fire(slot, kHasOnComplete, &TweenExtras::onComplete) || !undisturbed()) return;
  if ((t.flags & kAutoKill) && !(t.flags & kNested)) MarkKilled(slot, true);
}

// False when the target is gone.
bool TweenManager::ApplyAt(uint32_t slot, int loop, float progress) {
  const TweenData& t = data_[slot];
  const bool backward = t.loopType == LoopType::Yoyo && (loop & 1);
  const float eased = Eased(t, slot, backward ? 1 - progress : progress);
  if (t.kind == TweenKind::Sequence) {
    DriveSequence(slot, static_cast<double>(eased) * t.duration);
    return true;
  }
  return ApplyValue(slot, eased, t.carried + (t.loopType == LoopType::Incremental ? loop : 0));
}

namespace {
// How many times one full run of a tween applies its change: once, or once per loop when
// incremental; a yoyo that ends where it began applies none.
int ChangesPerRun(const TweenData& t) {
  const int loops = std::max(t.loops, 1);
  if (t.loopType == LoopType::Incremental) return loops;
  if (t.loopType == LoopType::Yoyo) return loops % 2;
  return 1;
}
}  // namespace

// Moves the children from the last position to a new one: forwards in start order, backwards
// in reverse, so the child that comes later on the timeline has the last word. Callbacks fire
// when the playhead passes them, in either direction.
void TweenManager::DriveSequence(uint32_t slot, double position) {
  SequenceData& seq = *extras_[slot].sequence;
  const uint32_t serial = data_[slot].serial;
  const double from = seq.position;
  seq.position = position;
  auto undisturbed = [&] { return Alive(slot, serial) && seq.position == position; };
  auto& items = seq.items;
  if (position >= from) {
    for (size_t i = 0; i < items.size() && items[i].start <= position; ++i) {
      const SequenceItem& item = items[i];
      if (item.slot == kNoSlot) {
        if (item.start > from && item.callback) item.callback();
      } else if (item.end >= from) {
        Advance(item.slot, position - item.start);
      }
      if (!undisturbed()) return;
    }
  } else {
    for (size_t i = items.size(); i-- > 0;) {
      const SequenceItem& item = items[i];
      if (item.start > from) continue;
      if (item.slot == kNoSlot) {
        if (item.start >= position && item.start < from && item.callback) item.callback();
      } else if (item.end >= position) {
        Advance(item.slot, std::max(0.0, position - item.start));
      }
      if (!undisturbed()) return;
    }
  }
}

// An incremental sequence's next loop starts where the last one ended: each child carries the
// change of every loop played so far.
void TweenManager::ResetChildren(uint32_t slot) {
  const TweenData& s = data_[slot];
  const int runs = s.carried + (s.loopType == LoopType::Incremental ? s.loop : 0);
  SequenceData& seq = *extras_[slot].sequence;
  for (size_t i = seq.items.size(); i-- > 0;)
    if (const uint32_t child = seq.items[i].slot; child != kNoSlot) {
      data_[child].carried = runs * ChangesPerRun(data_[child]);
      ResetToStart(child);
    }
  seq.position = -1;
}

void TweenManager::ResetToStart(uint32_t slot) {
  TweenData& t = data_[slot];
  t.elapsed = 0;
  t.loop = 0;
  t.flags &= ~kComplete;
  if (t.kind == TweenKind::Sequence)
    ResetChildren(slot);
  else if (t.flags & kCaptured)
    ApplyValue(slot, Eased(t, slot, 0), t.carried);
}

}  // namespace engine
