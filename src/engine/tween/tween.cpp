/*
 * Implements the handles through which game code controls tweens, chains settings and lays out
 * sequences. A handle holds just a slot and a serial, and its calls look the tween up in the
 * current TweenManager, changing nothing when the lookup fails. Plain settings are written
 * straight to TweenData, while curves, ids and callbacks go into the slot's TweenExtras, and jumps
 * in time and timeline edits are left to the manager. Playback calls on a tween nested in a
 * sequence are refused with a warning, as are changes to its loops, delay or speed-based mode.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {

using namespace tween_flag;

// Null when there is no current manager or when it no longer knows this slot and serial. The
// methods here look the tween up afresh on each call instead of storing the pointer.
TweenData* TweenRef::data() const {
  TweenManager* m = TweenManager::Current();
  return m ? m->Find(slot_, serial_) : nullptr;
}

// Null has two causes for the callers: the tween is gone, which passes silently, or it is nested,
// which is logged with the name of the operation.
TweenData* TweenRef::rootData(const char* operation) const {
  TweenData* t = data();
  if (t && (t->flags & kNested)) {
    Log::Warn(std::string("a tween nested in a sequence is controlled through its sequence; ") + operation +
              " ignored");
    return nullptr;
  }
  return t;
}

bool TweenRef::IsActive() const { return data() != nullptr; }

bool TweenRef::IsPlaying() const {
  const TweenData* t = data();
  // Masking both bits and comparing with one demands kPlaying set and kComplete clear, so a
  // finished tween whose kPlaying bit is still set does not count as playing.
  return t && (t->flags & (kPlaying | kComplete)) == kPlaying;
}

bool TweenRef::IsComplete() const {
  const TweenData* t = data();
  return t && (t->flags & kComplete);
}

float TweenRef::Elapsed(bool includeLoops) const {
  const TweenData* t = data();
  if (!t) return 0;
  // elapsed includes the delay, so the difference is negative while the tween still waits and is
  // raised to 0.
  const double played = std::max(0.0, t->elapsed - t->delay);
  if (includeLoops || t->duration <= 0) return static_cast<float>(played);
  // Takes off the loops before the current one: with a duration of 2, loop 1 and 3 seconds played,
  // the result is 1. The min stops it at the duration.
  return static_cast<float>(std::min<double>(t->duration, played - static_cast<double>(t->loop) * t->duration));
}

float TweenRef::Duration(bool includeLoops) const {
  const TweenData* t = data();
  if (!t) return 0;
  return includeLoops && t->loops > 1 ? t->duration * static_cast<float>(t->loops) : t->duration;
}

int TweenRef::CompletedLoops() const {
  const TweenData* t = data();
  if (!t) return 0;
  // loop is an index from zero, so the last loop is added once the tween is complete: index 2 then
  // reads as 3 loops.
  return (t->flags & kComplete) ? t->loop + 1 : t->loop;
}

void TweenRef::Play() {
  if (TweenData* t = rootData("Play")) t->flags |= kPlaying;
}

void TweenRef::Pause() {
  if (TweenData* t = rootData("Pause")) t->flags &= ~kPlaying;
}

void TweenRef::TogglePause() {
  if (TweenData* t = rootData("TogglePause")) t->flags ^= kPlaying;
}

void TweenRef::Restart(bool includeDelay) {
  // rootData found the tween through the current manager, so Current() is not null here. The same
  // holds for the calls below.
  if (rootData("Restart")) TweenManager::Current()->RestartSlot(slot_, includeDelay);
}

void TweenRef::Rewind() {
  if (rootData("Rewind")) TweenManager::Current()->RewindSlot(slot_);
}

void TweenRef::Complete() {
  if (rootData("Complete")) TweenManager::Current()->CompleteSlot(slot_);
}

void TweenRef::Kill(bool complete) {
  if (rootData("Kill")) TweenManager::Current()->KillSlot(slot_, complete);
}

void TweenRef::Goto(float seconds, bool andPlay) {
  if (rootData("Goto")) TweenManager::Current()->GotoSlot(slot_, seconds, andPlay);
}

template <class Self>
Self& TweenSettings<Self>::SetEase(Ease ease) {
  // The shorter overloads also reset what they do not take, so no overshoot or period from an
  // earlier SetEase lingers.
  return SetEase(ease, kDefaultOvershoot, 0);
}

template <class Self>
Self& TweenSettings<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
  return SetEase(ease, overshootOrAmplitude, 0);
}

template <class Self>
Self& TweenSettings<Self>::SetEase(Ease ease, float amplitude, float period) {
  if (TweenData* t = data()) {
    // Custom needs a curve in the extras, which this overload has no way to supply.
    if (ease == Ease::Custom) {
      Log::Warn("Ease::Custom is set by passing an AnimationCurve; ease left unchanged");
      return self();
    }
    t->ease = ease;
    t->overshoot = amplitude;
    t->period = period;
  }
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetEase(const AnimationCurve& curve) {
  if (TweenData* t = data()) {
    if (curve.empty()) {
      Log::Warn("an ease curve without keys; ease left unchanged");
      return self();
    }
    t->ease = Ease::Custom;
    // The tween gets its own copy, so the caller's curve may change or go away afterwards.
    TweenManager::Current()->ExtrasOf(slot_).curve = std::make_unique<AnimationCurve>(curve);
  }
  return self();
}

namespace {
// A nested tween's place on its sequence's timeline was fixed when it was added.
bool TimingFixed(const TweenData& t, const char* setting) {
  if (!(t.flags & kNested)) return false;
  Log::Warn(std::string(setting) + " of a tween already in a sequence; set it before adding the tween. Ignored");
  return true;
}
}  // namespace

template <class Self>
Self& TweenSettings<Self>::SetLoops(int loops, LoopType type) {
  if (TweenData* t = data(); t && !TimingFixed(*t, "SetLoops")) {
    // Any negative count is stored as -1, so -5 also loops for ever; the rest are at least 1.
    t->loops = loops < 0 ? -1 : std::max(1, loops);
    t->loopType = type;
  }
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetDelay(float seconds) {
  // A negative delay becomes 0.
  if (TweenData* t = data(); t && !TimingFixed(*t, "SetDelay")) t->delay = std::max(0.0f, seconds);
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetId(TweenId id) {
  if (data()) TweenManager::Current()->ExtrasOf(slot_).id = std::move(id);
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetTarget(const Object* target) {
  if (TweenData* t = data()) TweenManager::SetTarget(*t, target);
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetUpdate(bool unscaled) {
  if (TweenData* t = data()) t->flags = unscaled ? t->flags | kUnscaled : t->flags & ~kUnscaled;
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetAutoKill(bool autoKill) {
  if (TweenData* t = data()) t->flags = autoKill ? t->flags | kAutoKill : t->flags & ~kAutoKill;
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetTimeScale(float scale) {
  if (TweenData* t = data()) t->timeScale = std::max(0.0f, scale);
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetRelative(bool relative) {
  if (TweenData* t = data()) {
    if (t->flags & kCaptured) Log::Warn("SetRelative after the tween has started has no effect");
    t->flags = relative ? t->flags | kRelative : t->flags & ~kRelative;
  }
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetSpeedBased(bool speedBased) {
  if (TweenData* t = data()) {
    if (t->flags & (kCaptured | kNested)) {
      Log::Warn("SetSpeedBased applies to a tween that is neither started nor nested; ignored");
      return self();
    }
    t->flags = speedBased ? t->flags | kSpeedBased : t->flags & ~kSpeedBased;
  }
  return self();
}

namespace {
// Shared by the On... methods, which pass their flag and a pointer to the matching TweenExtras
// member. The flag mirrors whether a callback is stored, so passing an empty function removes the
// earlier one.
template <class Self>
Self& SetCallback(Self& self, TweenData* t, uint32_t slot, uint32_t flag, std::function<void()> TweenExtras::*member,
                  std::function<void()> callback) {
  if (!t) return self;
  // Has to come before the move below, since a moved-from std::function need not tell whether it
  // held anything.
  t->flags = callback ? t->flags | flag : t->flags & ~flag;
  TweenManager::Current()->ExtrasOf(slot).*member = std::move(callback);
  return self;
}
}  // namespace

template <class Self>
Self& TweenSettings<Self>::OnStart(std::function<void()> callback) {
  return SetCallback(self(), data(), slot_, kHasOnStart, &TweenExtras::onStart, std::move(callback));
}

template <class Self>
Self& TweenSettings<Self>::OnUpdate(std::function<void()> callback) {
  return SetCallback(self(), data(), slot_, kHasOnUpdate, &TweenExtras::onUpdate, std::move(callback));
}

template <class Self>
Self& TweenSettings<Self>::OnStepComplete(std::function<void()> callback) {
  return SetCallback(self(), data(), slot_, kHasOnStepComplete, &TweenExtras::onStepComplete, std::move(callback));
}

template <class Self>
Self& TweenSettings<Self>::OnComplete(std::function<void()> callback) {
  return SetCallback(self(), data(), slot_, kHasOnComplete, &TweenExtras::onComplete, std::move(callback));
}

template <class Self>
Self& TweenSettings<Self>::OnKill(std::function<void()> callback) {
  return SetCallback(self(), data(), slot_, kHasOnKill, &TweenExtras::onKill, std::move(callback));
}

Tween& Tween::From(bool relative) {
  if (data()) TweenManager::Current()->MakeFrom(slot_, relative);
  return *this;
}

Tween& Tween::SetLookAhead(float lookAhead, const Vector3& up) {
  if (TweenData* t = data()) {
    // The kind is checked before path is dereferenced below, as other tweens have no path to set.
    if (t->kind != TweenKind::Path) {
      Log::Warn("SetLookAhead applies to path tweens; ignored");
      return *this;
    }
    PathData& p = *TweenManager::Current()->ExtrasOf(slot_).path;
    // The fraction stays strictly between 0 and 1: 0 becomes 0.0001 and 1 becomes 0.9999.
    p.lookAhead = std::clamp(lookAhead, 0.0001f, 0.9999f);
    p.up = up;
  }
  return *this;
}

namespace {
// The tween behind a handle of the current manager, or kNoSlot (with a warning) when gone.
uint32_t SlotOf(TweenManager* m, uint32_t slot, uint32_t serial, const char* what) {
  // A slot number alone does not show that it still belongs to the same tween, so the serial is
  // checked here, before SequenceInsert receives just the number.
  if (m && m->Find(slot, serial)) return slot;
  Log::Warn(std::string("Sequence: ") + what + " of a tween that is no longer active; ignored");
  return kNoSlot;
}
}  // namespace

Sequence& Sequence::Append(const TweenRef& tween) {
  if (TweenData* s = data()) {
    TweenManager* m = TweenManager::Current();
    // The sequence's current duration is the insert position: with 3 seconds laid out, the child
    // goes in at 3.
    if (uint32_t child = SlotOf(m, tween.slot_, tween.serial_, "Append"); child != kNoSlot)
      m->SequenceInsert(slot_, child, s->duration, nullptr);
  }
  return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
  if (data()) {
    TweenManager* m = TweenManager::Current();
    // The position is lastInsert from the sequence's extras, not the duration as in Append, so the
    // child runs beside the earlier tween instead of after it.
    if (uint32_t child = SlotOf(m, tween.slot_, tween.serial_, "Join"); child != kNoSlot)
      m->SequenceInsert(slot_, child, m->ExtrasOf(slot_).sequence->lastInsert, nullptr);
  }
  return *this;
}

Sequence& Sequence::Insert(float at, const TweenRef& tween) {
  if (data()) {
    TweenManager* m = TweenManager::Current();
    if (uint32_t child = SlotOf(m, tween.slot_, tween.serial_, "Insert"); child != kNoSlot)
      m->SequenceInsert(slot_, child, at, nullptr);
  }
  return *this;
}

Sequence& Sequence::Prepend(const TweenRef& tween) {
  if (data()) {
    TweenManager* m = TweenManager::Current();
    // The final true sets this apart from Insert(0, tween), which lays the tween over what is
    // already there instead of pushing it later.
    if (uint32_t child = SlotOf(m, tween.slot_, tween.serial_, "Prepend"); child != kNoSlot)
      m->SequenceInsert(slot_, child, 0, nullptr, true);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // kNoSlot in place of a child marks an entry that is only a callback.
  if (TweenData* s = data()) TweenManager::Current()->SequenceInsert(slot_, kNoSlot, s->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (data()) TweenManager::Current()->SequenceInsert(slot_, kNoSlot, at, std::move(callback));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // A negative gap counts as 0, so it cannot shorten the timeline.
  if (data()) TweenManager::Current()->SequenceExtend(slot_, std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  // Clamped for the same reason: a negative value must not pull the existing entries earlier.
  if (data()) TweenManager::Current()->SequenceShift(slot_, std::max(0.0f, seconds));
  return *this;
}

// The template bodies live in this source file, so other sources can link to them only through
// these instantiations. A new handle type built on TweenSettings needs a line of its own here.
template class TweenSettings<Tween>;
template class TweenSettings<Sequence>;

}  // namespace engine
