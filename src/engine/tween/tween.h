#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/types.h"
#include "engine/routine/routine.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

class Object;
class TweenManager;
struct TweenData;

// A lightweight handle to a tween of the current runtime's TweenManager. Copies refer to the
// same tween; once the tween is killed (or finished and auto-killed) every handle reads as
// inactive and its calls do nothing.
class TweenRef {
 public:
  TweenRef() = default;

  bool IsActive() const;
  // Active, not paused and not yet complete.
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds played past the delay, over all loops or within the current one.
  float Elapsed(bool includeLoops = true) const;
  // Without the delay; infinite loops count as one.
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;

  void Play();
  void Pause();
  void TogglePause();
  // Back to the start values and playing again.
  void Restart(bool includeDelay = true);
  // Back to the start values, paused.
  void Rewind();
  // To the end values (callbacks fire); nothing for infinite loops.
  void Complete();
  void Kill(bool complete = false);
  // To a time past the delay; pauses unless andPlay.
  void Goto(float seconds, bool andPlay = false);

  bool operator==(const TweenRef&) const = default;

 protected:
  TweenRef(uint32_t slot, uint32_t serial) : slot_(slot), serial_(serial) {}
  TweenData* data() const;
  // Tweens nested in a sequence follow it; controlling them alone is a mistake worth a warning.
  TweenData* rootData(const char* operation) const;

  uint32_t slot_ = 0, serial_ = 0;
  friend class TweenManager;
  friend class Sequence;
};

// co_await tween (or a sequence) in a routine: it goes on once the tween has completed or been
// killed (in the routine phase after that; at once when it already has). Endless loops end only
// when killed.
struct TweenAwaiter {
  TweenRef tween;
  bool await_ready() const { return !tween.IsActive() || tween.IsComplete(); }
  void await_suspend(Routine::Handle h) const {
    RoutineWait& w = h.promise().wait;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = [t = tween] { return !t.IsActive() || t.IsComplete(); };
  }
  void await_resume() const {}
};
inline TweenAwaiter operator co_await(const TweenRef& tween) { return {tween}; }

// The settings shared by tweens and sequences, chained: every call returns the handle itself.
template <class Self>
class TweenSettings : public TweenRef {
 public:
  Self& SetEase(Ease ease);
  Self& SetEase(Ease ease, float overshootOrAmplitude);
  Self& SetEase(Ease ease, float amplitude, float period);
  Self& SetEase(const AnimationCurve& curve);
  // loops: -1 for ever; 0 counts as 1.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  Self& SetDelay(float seconds);
  Self& SetId(TweenId id);
  // The object whose death kills the tween silently (a transform tween's target is its transform).
  Self& SetTarget(const Object* target);
  // true: runs on unscaled time, so it moves while the time scale is 0.
  Self& SetUpdate(bool unscaled);
  // false: a finished tween stays (complete) until killed, so it can be restarted.
  Self& SetAutoKill(bool autoKill);
  Self& SetTimeScale(float scale);
  // The end value is an offset from the start value.
  Self& SetRelative(bool relative = true);
  // The duration given is a speed in units (or degrees) per second.
  Self& SetSpeedBased(bool speedBased = true);

  Self& OnStart(std::function<void()> callback);
  Self& OnUpdate(std::function<void()> callback);
  Self& OnStepComplete(std::function<void()> callback);
  Self& OnComplete(std::function<void()> callback);
  Self& OnKill(std::function<void()> callback);

 protected:
  TweenSettings() = default;
  TweenSettings(uint32_t slot, uint32_t serial) : TweenRef(slot, serial) {}

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenSettings<Tween> {
 public:
  Tween() = default;
  // Jumps to the end value now and plays from there back to the current value.
  Tween& From(bool relative = false);
  // Path tweens: faces the point `lookAhead` (fraction of the path) further on.
  Tween& SetLookAhead(float lookAhead, const Vector3& up = Vector3(0, 1, 0));

 private:
  friend class TweenManager;
  Tween(uint32_t slot, uint32_t serial) : TweenSettings(slot, serial) {}
};

// Tweens and callbacks laid out on one timeline and driven by it. Build it in the frame it is
// created: once it has started playing it can no longer change.
class Sequence : public TweenSettings<Sequence> {
 public:
  Sequence() = default;
  // At the end of the timeline.
  Sequence& Append(const TweenRef& tween);
  // At the same time as the tween added last.
  Sequence& Join(const TweenRef& tween);
  Sequence& Insert(float at, const TweenRef& tween);
  // At the start, pushing everything else later.
  Sequence& Prepend(const TweenRef& tween);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);

 private:
  friend class TweenManager;
  Sequence(uint32_t slot, uint32_t serial) : TweenSettings(slot, serial) {}
};

}  // namespace engine
