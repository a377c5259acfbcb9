#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/types.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/value_access.h"
#include "engine/tween/waypoint_path.h"

namespace engine {

class Object;
class Transform;

// Creating and controlling tweens of the current runtime:
//   Tweens::Move(transform(), target, 0.5f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo)
//       .OnComplete([this] { ... });
// A tween plays from the next frame; start values are taken when it starts (after its delay).
// Default ease: OutQuad for tweens, Linear for sequences, punches and shakes. A tween dies
// silently, without callbacks, when its target is destroyed.
namespace Tweens {

// Position, world or local; the X/Y/Z forms leave the other axes free for other code.
Tween Move(Transform& target, const Vector3& to, float duration);
Tween MoveX(Transform& target, float to, float duration);
Tween MoveY(Transform& target, float to, float duration);
Tween MoveZ(Transform& target, float to, float duration);
Tween LocalMove(Transform& target, const Vector3& to, float duration);
Tween LocalMoveX(Transform& target, float to, float duration);
Tween LocalMoveY(Transform& target, float to, float duration);
Tween LocalMoveZ(Transform& target, float to, float duration);

// Rotation to euler angles in degrees (or, with the axis-add modes, by them), or to a quaternion.
Tween Rotate(Transform& target, const Vector3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& target, const Vector3& eulerDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween RotateQuaternion(Transform& target, const Quaternion& to, float duration);
Tween LocalRotateQuaternion(Transform& target, const Quaternion& to, float duration);

// Local scale.
Tween Scale(Transform& target, const Vector3& to, float duration);
Tween Scale(Transform& target, float uniform, float duration);
Tween ScaleX(Transform& target, float to, float duration);
Tween ScaleY(Transform& target, float to, float duration);
Tween ScaleZ(Transform& target, float to, float duration);

// A push that springs back to the rest value (local position, euler degrees, scale).
// vibrato: swings per second; elasticity 0 to 1: how far it swings back past the rest.
Tween PunchPosition(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchRotation(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(Transform& target, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);

// Random swings up to `strength` (per axis; a 0 axis stays still) that end at the rest value.
// randomness: degrees, 0 to 180, by which each swing may turn away from straight back.
Tween ShakePosition(Transform& target, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakePosition(Transform& target, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Transform& target, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(Transform& target, float duration, float strength = 90, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Transform& target, float duration, const Vector3& strength, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Transform& target, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);

// Along a curve from the current position through the waypoints at constant speed; resolution:
// samples per segment for measuring it. SetLookAhead turns the target along the way.
Tween Path(Transform& target, std::vector<Vector3> waypoints, float duration, PathType type = PathType::CatmullRom,
           int resolution = 10);
Tween LocalPath(Transform& target, std::vector<Vector3> waypoints, float duration,
                PathType type = PathType::CatmullRom, int resolution = 10);

// The generic core: any property reached through a getter and a setter. Values: float, int,
// Vector2/3/4, Color, Quaternion. With a target, the getter and setter run only while the
// target lives, so they may hold a raw pointer to it. A shortcut for a new property is one line:
//   Tween Fill(Image& i, float to, float d) { return Tweens::To(&i, [&i] { return i.fillAmount; },
//                                            [&i](float v) { i.fillAmount = v; }, to, d); }
Tween Generic(const Object* target, std::unique_ptr<ValueAccess> access, bool spherical, const Vector4& to,
              float duration);

template <class Getter, class Setter>
Tween To(const Object* target, Getter getter, Setter setter, const GetterValue<Getter>& to, float duration) {
  using T = GetterValue<Getter>;
  return Generic(target, std::make_unique<TypedValueAccess<T, Getter, Setter>>(std::move(getter), std::move(setter)),
                 TweenValue<T>::kSpherical, TweenValue<T>::Pack(to), duration);
}

template <class Getter, class Setter>
Tween To(Getter getter, Setter setter, const GetterValue<Getter>& to, float duration) {
  return To(nullptr, std::move(getter), std::move(setter), to, duration);
}

// The alpha of a colour property, leaving its other channels to other code.
Tween ToAlpha(const Object* target, std::function<Color()> getter, std::function<void(const Color&)> setter,
              float alpha, float duration);

// A value from `from` to `to`, handed to onUpdate every step. With an owner (the component that
// asked for it) the tween dies silently with the owner, so onUpdate may capture `this`.
template <class T, class OnUpdate>
Tween Value(const Object& owner, const T& from, const std::type_identity_t<T>& to, float duration,
            OnUpdate onUpdate) {
  return To(&owner, [from] { return from; }, std::move(onUpdate), to, duration);
}
template <class T, class OnUpdate>
Tween Value(const T& from, const std::type_identity_t<T>& to, float duration, OnUpdate onUpdate) {
  return To([from] { return from; }, std::move(onUpdate), to, duration);
}

// Calls back after a delay, in scaled or unscaled time. With an owner it never calls back once
// the owner is destroyed; the form without one is for callbacks that outlive every object.
Tween DelayedCall(const Object& owner, float seconds, std::function<void()> callback, bool unscaled = false);
Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);

engine::Sequence Sequence();

// Control by id, by target or of everything; each returns how many tweens it touched. The target
// of a transform tween is its Transform, so KillTarget(transform()) stops what moves an object.
int Kill(const TweenId& id, bool complete = false);
int KillTarget(const Object& target, bool complete = false);
int KillAll(bool complete = false);
int Complete(const TweenId& id);
int Play(const TweenId& id);
int Pause(const TweenId& id);
int Restart(const TweenId& id);
int Rewind(const TweenId& id);
int PlayAll();
int PauseAll();
int RewindAll();
bool IsTweening(const TweenId& id);
bool IsTweening(const Object& target);

}  // namespace Tweens
}  // namespace engine
