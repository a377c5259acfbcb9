#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "engine/tween/chunked_array.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_data.h"

namespace engine {

class Transform;

// Owns and runs every tween of a runtime. Tweens live in a pool of slots that never move;
// handles name a slot and the serial of the tween in it. Runtime::Step calls Tick once per frame
// after the routines. A tween created during a Tick first moves in the next one.
//
// Killing inside a callback is safe: a killed tween reads as gone at once, and its slot is
// reused only once no tween code is running.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The current runtime's manager, or null when there is no runtime.
  static TweenManager* Current();

  void Tick(float deltaTime, float unscaledDeltaTime);

  // Operations on the tweens a filter picks; each returns how many it touched.
  int Kill(const TweenFilter& filter, bool complete = false);
  int Complete(const TweenFilter& filter);
  int Pause(const TweenFilter& filter);
  int Play(const TweenFilter& filter);
  int Restart(const TweenFilter& filter);
  int Rewind(const TweenFilter& filter);
  int Count(const TweenFilter& filter, bool playingOnly = false) const;

  // Seeds the directions of shakes.
  void SeedRandom(uint32_t seed) { random_.seed(seed); }

  // Creation, used by the Tweens functions.
  Tween CreateTransformTween(TweenKind kind, Transform& target, const Vector4& to, float duration,
                             uint8_t options, bool local);
  Tween CreateVibration(Transform& target, VibratedProperty property, Vibration vibration, float duration);
  Tween CreatePath(Transform& target, std::vector<Vector3> waypoints, float duration, PathType type,
                   int resolution, bool local);
  Tween CreateValue(const Object* target, std::unique_ptr<ValueAccess> access, bool spherical, const Vector4& to,
                    float duration);
  Tween CreateCallback(float delay, std::function<void()> callback, bool unscaled);
  Sequence CreateSequence();
  std::mt19937& random() { return random_; }

  // Ties a tween to the object whose death kills it (null: none).
  static void SetTarget(TweenData& t, const Object* target);
  // Used by handles: null once the tween is killed or its target is gone.
  TweenData* Find(uint32_t slot, uint32_t serial);
  TweenExtras& ExtrasOf(uint32_t slot) { return extras_[slot]; }
  void KillSlot(uint32_t slot, bool complete);
  void CompleteSlot(uint32_t slot);
  void RestartSlot(uint32_t slot, bool includeDelay);
  void RewindSlot(uint32_t slot);
  void GotoSlot(uint32_t slot, float seconds, bool andPlay);
  void MakeFrom(uint32_t slot, bool relative);
  // Adds a tween (or, with kNoSlot, a callback) to a sequence at a time; prepend first pushes
  // everything else later by the tween's length. False when refused.
  bool SequenceInsert(uint32_t sequence, uint32_t child, double at, std::function<void()> callback,
                      bool prepend = false);
  // Pushes everything in a sequence later by `seconds`.
  void SequenceShift(uint32_t sequence, double seconds);
  // Adds empty time at the end of a sequence.
  void SequenceExtend(uint32_t sequence, double seconds);
  // Delay plus every loop; infinite for endless loops.
  static double FullDuration(const TweenData& t) {
    return t.loops < 0 ? std::numeric_limits<double>::infinity()
                       : static_cast<double>(t.delay) + static_cast<double>(t.duration) * t.loops;
  }

 private:
  // Keeps slots from being reused while tween code runs; sweeps when the outermost one ends.
  class Busy {
   public:
    explicit Busy(TweenManager& m) : m_(m) { ++m_.depth_; }
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    TweenManager& m_;
  };

  uint32_t Acquire(TweenKind kind, float duration);
  bool TargetAlive(const TweenData& t) const;
  template <class Fn> int ForEachMatch(const TweenFilter& filter, Fn&& fn);
  bool Matches(const TweenFilter& filter, uint32_t slot) const;
  // Marks a tween (and what it nests) killed; fireOnKill runs its OnKill.
  void MarkKilled(uint32_t slot, bool fireOnKill);
  void Sweep();
  // False, with a warning, once a sequence has started or been nested.
  bool SequenceOpen(uint32_t sequence) const;

  // Playback (tween_playback.cpp).
  void Advance(uint32_t slot, double elapsed);
  bool ApplyAt(uint32_t slot, int loop, float progress);
  float Eased(const TweenData& t, uint32_t slot, float progress) const;
  void DriveSequence(uint32_t slot, double position);
  void ResetToStart(uint32_t slot);
  void ResetChildren(uint32_t slot);
  bool Fire(uint32_t slot, uint32_t flag, std::function<void()> TweenExtras::*callback);
  bool Alive(uint32_t slot, uint32_t serial) const {
    const TweenData& t = data_[slot];
    return t.serial == serial && !(t.flags & tween_flag::kKilled);
  }

  // Values (tween_apply.cpp).
  Transform* TargetTransform(const TweenData& t) const;
  bool Capture(uint32_t slot);
  // increments: loops completed by an incremental tween, each adding the change once more.
  bool ApplyValue(uint32_t slot, float eased, int increments);

  ChunkedArray<TweenData> data_;
  ChunkedArray<TweenExtras> extras_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;  // root tweens in creation order
  std::vector<uint32_t> released_;  // killed, waiting for the sweep
  bool activeDirty_ = false;
  int depth_ = 0;
  std::mt19937 random_{5489u};
  static inline uint32_t nextSerial_ = 1;  // shared by all managers, so no handle outlives into another
};

}  // namespace engine
