/*
 * Puts the free tween functions in front of the current runtime's TweenManager, which is looked up
 * afresh on each call, so no state is kept here. Creation calls narrow down to a few private
 * helpers that pack the end value and pick a kind, then hand everything to the manager and return
 * its handle. Without a runtime they log an error and return an empty handle. Control and query
 * calls build a TweenFilter and report 0 or false instead, without logging.
 */
#include "engine/tween/tweens.h"

#include "engine/platform/log.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"

namespace engine::Tweens {
namespace {

// Used by creation only. Control calls ask TweenManager::Current() themselves, because having
// nothing to stop or count without a runtime is no error.
TweenManager* Manager() {
  TweenManager* m = TweenManager::Current();
  if (!m) Log::Error("tweens need a running Runtime; nothing was created");
  return m;
}

// One bit per axis, handed over as the options of a move or scale: 0b010 drives Y and leaves X and
// Z alone.
constexpr uint8_t kX = 0b001, kY = 0b010, kZ = 0b100;

// The meaning of options depends on the kind: an axis mask for Move and Scale, the RotateMode for
// euler and added rotations, and 0 for quaternions. A caller must pair the two correctly, since
// both travel as a plain byte.
Tween OnTransform(TweenKind kind, Transform& target, const Vector4& to, float duration, uint8_t options, bool local) {
  TweenManager* m = Manager();
  return m ? m->CreateTransformTween(kind, target, to, duration, options, local) : Tween();
}

// End values of every transform kind share one Vector4, so a three-component value leaves w at 0.
Tween Moving(Transform& target, const Vector3& to, float duration, uint8_t axes, bool local) {
  return OnTransform(TweenKind::Move, target, Vector4(to, 0), duration, axes, local);
}

Tween Scaling(Transform& target, const Vector3& to, float duration, uint8_t axes) {
  return OnTransform(TweenKind::Scale, target, Vector4(to, 0), duration, axes, true);
}

Tween Rotating(Transform& target, const Vector3& euler, float duration, RotateMode mode, bool local) {
  // The mode is used twice. It picks the kind, RotateAdd for the two axis-add modes and
  // RotateEuler for the other two, and it is also passed on as options, because the kind alone
  // can't tell Fast from FastBeyond360 or world axes from local ones.
  const bool add = mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd;
  return OnTransform(add ? TweenKind::RotateAdd : TweenKind::RotateEuler, target, Vector4(euler, 0), duration,
                     static_cast<uint8_t>(mode), local);
}

Tween Punching(Transform& target, VibratedProperty property, const Vector3& punch, float duration, int vibrato,
               float elasticity) {
  TweenManager* m = Manager();
  // The duration goes in twice, once to lay out the swings and once as the tween's length, so both
  // must get the same value.
  return m ? m->CreateVibration(target, property, Vibration::Punch(punch, duration, vibrato, elasticity), duration)
           : Tween();
}

Tween Shaking(Transform& target, VibratedProperty property, float duration, const Vector3& strength, int vibrato,
              float randomness, bool fadeOut) {
  TweenManager* m = Manager();
  // The swings draw on the manager's own generator, so the same SeedRandom value followed by the
  // same draws gives the same shakes. Building the vibration inside the conditional matters:
  // m->random() needs a manager.
  return m ? m->CreateVibration(target, property,
                                Vibration::Shake(strength, duration, vibrato, randomness, fadeOut, m->random()),
                                duration)
           : Tween();
}

Tween Following(Transform& target, std::vector<Vector3> waypoints, float duration, PathType type, int resolution,
                bool local) {
  TweenManager* m = Manager();
  return m ? m->CreatePath(target, std::move(waypoints), duration, type, resolution, local) : Tween();
}

// Serves the operations that take just a filter. Kill and Count have a further parameter, and its
// default value isn't part of a member pointer's type, so they can't be passed here and are called
// directly.
int Apply(int (TweenManager::*operation)(const TweenFilter&), const TweenFilter& filter) {
  TweenManager* m = TweenManager::Current();
  return m ? (m->*operation)(filter) : 0;
}

}  // namespace

Tween Move(Transform& target, const Vector3& to, float duration) { return Moving(target, to, duration, kAllAxes, false); }
// The zeros are fillers, not destinations: MoveX to 5 passes (5, 0, 0) with kX, and the mask keeps
// Y and Z from being pulled to 0.
Tween MoveX(Transform& target, float to, float duration) { return Moving(target, Vector3(to, 0, 0), duration, kX, false); }
Tween MoveY(Transform& target, float to, float duration) { return Moving(target, Vector3(0, to, 0), duration, kY, false); }
Tween MoveZ(Transform& target, float to, float duration) { return Moving(target, Vector3(0, 0, to), duration, kZ, false); }
Tween LocalMove(Transform& target, const Vector3& to, float duration) {
  return Moving(target, to, duration, kAllAxes, true);
}
Tween LocalMoveX(Transform& target, float to, float duration) {
  return Moving(target, Vector3(to, 0, 0), duration, kX, true);
}
Tween LocalMoveY(Transform& target, float to, float duration) {
  return Moving(target, Vector3(0, to, 0), duration, kY, true);
}
Tween LocalMoveZ(Transform& target, float to, float duration) {
  return Moving(target, Vector3(0, 0, to), duration, kZ, true);
}

Tween Rotate(Transform& target, const Vector3& euler, float duration, RotateMode mode) {
  return Rotating(target, euler, duration, mode, false);
}
Tween LocalRotate(Transform& target, const Vector3& euler, float duration, RotateMode mode) {
  return Rotating(target, euler, duration, mode, true);
}
// Pack lays the quaternion out in the shared Vector4. Options is 0 because neither an axis mask
// nor a RotateMode applies.
Tween RotateQuaternion(Transform& target, const Quaternion& to, float duration) {
  return OnTransform(TweenKind::RotateQuaternion, target, TweenValue<Quaternion>::Pack(to), duration, 0, false);
}
Tween LocalRotateQuaternion(Transform& target, const Quaternion& to, float duration) {
  return OnTransform(TweenKind::RotateQuaternion, target, TweenValue<Quaternion>::Pack(to), duration, 0, true);
}

Tween Scale(Transform& target, const Vector3& to, float duration) { return Scaling(target, to, duration, kAllAxes); }
Tween Scale(Transform& target, float uniform, float duration) {
  return Scaling(target, Vector3(uniform), duration, kAllAxes);
}
// As with single-axis moves, the mask matters here: without it, the zeros would shrink the other
// two axes to nothing.
Tween ScaleX(Transform& target, float to, float duration) { return Scaling(target, Vector3(to, 0, 0), duration, kX); }
Tween ScaleY(Transform& target, float to, float duration) { return Scaling(target, Vector3(0, to, 0), duration, kY); }
Tween ScaleZ(Transform& target, float to, float duration) { return Scaling(target, Vector3(0, 0, to), duration, kZ); }

Tween PunchPosition(Transform& target, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return Punching(target, VibratedProperty::Position, punch, duration, vibrato, elasticity);
}
Tween PunchRotation(Transform& target, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return Punching(target, VibratedProperty::Rotation, punch, duration, vibrato, elasticity);
}
Tween PunchScale(Transform& target, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return Punching(target, VibratedProperty::Scale, punch, duration, vibrato, elasticity);
}

Tween ShakePosition(Transform& target, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut) {
  return Shaking(target, VibratedProperty::Position, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakePosition(Transform& target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  // Wrapping the number in a Vector3 selects the per-axis overload; passing the float itself would
  // call this function again without end. A strength of 2 becomes (2, 2, 2).
  return ShakePosition(target, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform& target, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut) {
  return Shaking(target, VibratedProperty::Rotation, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform& target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeRotation(target, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& target, float duration, const Vector3& strength, int vibrato, float randomness,
                 bool fadeOut) {
  return Shaking(target, VibratedProperty::Scale, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeScale(target, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

Tween Path(Transform& target, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
  return Following(target, std::move(waypoints), duration, type, resolution, false);
}
Tween LocalPath(Transform& target, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
  return Following(target, std::move(waypoints), duration, type, resolution, true);
}

// Takes ownership of the access object. The manager receives it, or it is destroyed on return when
// there is no runtime, along with whatever the getter and setter captured.
Tween Generic(const Object* target, std::unique_ptr<ValueAccess> access, bool spherical, const Vector4& to,
              float duration) {
  TweenManager* m = Manager();
  return m ? m->CreateValue(target, std::move(access), spherical, to, duration) : Tween();
}

Tween ToAlpha(const Object* target, std::function<Color()> getter, std::function<void(const Color&)> setter,
              float alpha, float duration) {
  // Only the alpha is tweened, as a float. Each write reads the colour again and replaces just a,
  // so a red value that other code changes halfway is kept rather than overwritten by one
  // remembered from the start. The getter is copied into both lambdas because each needs it.
  return To(
      target, [getter] { return getter().a; },
      [getter, setter](float a) {
        Color c = getter();
        c.a = a;
        setter(c);
      },
      alpha, duration);
}

// Without a runtime the callback is dropped and never runs.
Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
  TweenManager* m = Manager();
  return m ? m->CreateCallback(seconds, std::move(callback), unscaled) : Tween();
}

Tween DelayedCall(const Object& owner, float seconds, std::function<void()> callback, bool unscaled) {
  // The ownerless form creates the tween, then SetTarget ties it to the owner, so the owner's
  // death kills the waiting tween and its callback with it.
  return DelayedCall(seconds, std::move(callback), unscaled).SetTarget(&owner);
}

// The return type needs its namespace, because inside Tweens the plain name Sequence means this
// function.
engine::Sequence Sequence() {
  TweenManager* m = Manager();
  return m ? m->CreateSequence() : engine::Sequence();
}

// Filters skip nested tweens, so an id given to a child of a sequence finds nothing here; the
// sequence's own id has to be used.
int Kill(const TweenId& id, bool complete) {
  TweenManager* m = TweenManager::Current();
  return m ? m->Kill(TweenFilter::Id(id), complete) : 0;
}
int KillTarget(const Object& target, bool complete) {
  TweenManager* m = TweenManager::Current();
  return m ? m->Kill(TweenFilter::Target(target), complete) : 0;
}
int KillAll(bool complete) {
  TweenManager* m = TweenManager::Current();
  return m ? m->Kill(TweenFilter::All(), complete) : 0;
}
// A result of 0 covers both no match and no runtime; callers can't tell them apart.
int Complete(const TweenId& id) { return Apply(&TweenManager::Complete, TweenFilter::Id(id)); }
int Play(const TweenId& id) { return Apply(&TweenManager::Play, TweenFilter::Id(id)); }
int Pause(const TweenId& id) { return Apply(&TweenManager::Pause, TweenFilter::Id(id)); }
int Restart(const TweenId& id) { return Apply(&TweenManager::Restart, TweenFilter::Id(id)); }
int Rewind(const TweenId& id) { return Apply(&TweenManager::Rewind, TweenFilter::Id(id)); }
int PlayAll() { return Apply(&TweenManager::Play, TweenFilter::All()); }
int PauseAll() { return Apply(&TweenManager::Pause, TweenFilter::All()); }
int RewindAll() { return Apply(&TweenManager::Rewind, TweenFilter::All()); }

bool IsTweening(const TweenId& id) {
  TweenManager* m = TweenManager::Current();
  // Count is left at its default of not asking for playing tweens only, so a paused tween still
  // makes this true.
  return m && m->Count(TweenFilter::Id(id)) > 0;
}
// Can be false while the target is moving: a tween nested in a sequence isn't counted, even though
// the sequence drives it.
bool IsTweening(const Object& target) {
  TweenManager* m = TweenManager::Current();
  return m && m->Count(TweenFilter::Target(target)) > 0;
}

}  // namespace engine::Tweens
