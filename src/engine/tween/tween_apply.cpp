// Start values and the value each kind of tween writes.

#include <cmath>

#include "engine/platform/log.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"

namespace engine {

using namespace tween_flag;

namespace {

// The packed form is x, y, z, w while the quaternion constructor takes w first, so (0, 0, 0, 1)
// unpacks to the identity.
Quaternion AsQuaternion(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
Vector4 Pack(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// Brings an angle into -180 to 180 by whole turns: 350 gives -10, -270 gives 90, and 540 gives
// 180. fmod keeps the sign, hence the two checks.
float WrapDegrees(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180) return degrees - 360;
  if (degrees < -180) return degrees + 360;
  return degrees;
}

// Bit 0 is x, bit 1 is y and bit 2 is z, so 0b011 gives (1, 1, 0).
Vector3 AxisMask(uint8_t axes) { return Vector3(axes & 1 ? 1 : 0, axes & 2 ? 1 : 0, axes & 4 ? 1 : 0); }

// The tweened axes from `value`, the others as they are now.
Vector3 Masked(const Vector3& value, const Vector3& current, uint8_t axes) {
  return Vector3(axes & 1 ? value.x : current.x, axes & 2 ? value.y : current.y, axes & 4 ? value.z : current.z);
}

// TargetTransform casts without a check, so a kind may count here only if its target is a
// Transform. The target of a Value tween can be some other Object.
bool OnTransform(TweenKind kind) {
  return kind != TweenKind::Value && kind != TweenKind::Callback && kind != TweenKind::Sequence;
}

// Start and end from the current value, the end given (maybe relative) and From().
void Settle(TweenData& t, const Vector4& current, bool spherical) {
  // With a current value of 2 and a given end of 5, the tween runs 2 to 5; relative makes it 2 to
  // 7, and From on top of that 7 to 2. Rotations combine by multiplication, with the offset on the
  // right, so it turns about the axes of the current rotation.
  Vector4 end = t.to;
  if (t.flags & kRelative) end = spherical ? Pack(AsQuaternion(current) * AsQuaternion(end)) : current + end;
  t.from = (t.flags & kFrom) ? end : current;
  t.to = (t.flags & kFrom) ? current : end;
}

// Each increment adds one whole span: from 0 to 10 with eased 0.5 and 2 increments gives 25. Eased
// values outside 0 to 1 overshoot the ends.
Vector4 Lerp(const TweenData& t, float eased, int increments) {
  return t.from + (t.to - t.from) * (eased + static_cast<float>(increments));
}

void SetRotation(Transform& transform, bool local, const Quaternion& q) {
  if (local)
    transform.SetLocalRotation(q);
  else
    transform.SetRotation(q);
}

void SetPosition(Transform& transform, bool local, const Vector3& p) {
  if (local)
    transform.SetLocalPosition(p);
  else
    transform.SetPosition(p);
}

}  // namespace

Transform* TweenManager::TargetTransform(const TweenData& t) const {
  return static_cast<Transform*>(ObjectRegistry::Resolve(t.targetSlot, t.targetGeneration));
}

// Fixes the start and end values from the target's present state and turns a speed into a
// duration. Returns false, without setting kCaptured, when the target is gone; MakeFrom then kills
// the tween.
bool TweenManager::Capture(uint32_t slot) {
  TweenData& t = data_[slot];
  TweenExtras& x = extras_[slot];
  const bool local = t.flags & kLocal;
  Transform* transform = nullptr;
  if (OnTransform(t.kind)) {
    transform = TargetTransform(t);
    if (!transform) return false;
  } else if ((t.flags & kHasTarget) && !TargetAlive(t)) {
    return false;
  }

  float distance = 0;
  switch (t.kind) {
    case TweenKind::Move:
      Settle(t, Vector4(local ? transform->localPosition() : transform->position(), 0), false);
      // Only the tweened axes count towards the distance: a change of (3, 4, 12) limited to x and
      // y measures 5, which sets the time of a speed-based tween.
      distance = glm::length(Vector3(t.to - t.from) * AxisMask(t.options));
      break;
    case TweenKind::Scale:
      Settle(t, Vector4(transform->localScale(), 0), false);
      distance = glm::length(Vector3(t.to - t.from) * AxisMask(t.options));
      break;
    case TweenKind::RotateEuler:
      Settle(t, Vector4(local ? transform->localEulerAngles() : transform->eulerAngles(), 0), false);
      // Fast takes the short way round on each axis: from 350 to 10 the difference of -340 wraps
      // to 20, so the end becomes 370. Relative ends are left alone, so an offset of 720 still
      // makes two turns.
      if (static_cast<RotateMode>(t.options) == RotateMode::Fast && !(t.flags & kRelative))
        for (int i = 0; i < 3; ++i) t.to[i] = t.from[i] + WrapDegrees(t.to[i] - t.from[i]);
      distance = glm::length(Vector3(t.to - t.from));
      break;
    case TweenKind::RotateQuaternion:
      Settle(t, Pack(local ? transform->localRotation() : transform->rotation()), true);
      distance = glm::degrees(glm::angle(glm::inverse(AsQuaternion(t.from)) * AsQuaternion(t.to)));
      break;
    case TweenKind::RotateAdd:
      // Here from is a packed quaternion while to stays in euler degrees to be added, so Settle,
      // which expects both in one form, is not used.
      t.from = Pack(local ? transform->localRotation() : transform->rotation());
      distance = glm::length(Vector3(t.to));
      break;
    case TweenKind::Vibration:
      // A vibration needs only the rest value its offsets are added to. The distance stays 0.
      switch (static_cast<VibratedProperty>(t.options)) {
        case VibratedProperty::Position: t.from = Vector4(transform->localPosition(), 0); break;
        case VibratedProperty::Rotation: t.from = Vector4(transform->localEulerAngles(), 0); break;
        case VibratedProperty::Scale: t.from = Vector4(transform->localScale(), 0); break;
      }
      break;
    case TweenKind::Path: {
      PathData& p = *x.path;
      const Vector3 start = local ? transform->localPosition() : transform->position();
      // The current position becomes the first point. Relative waypoints are offsets from that
      // start, not from each other: start x 1 with offsets 2 and 5 gives 1, 3 and 6.
      std::vector<Vector3> points{start};
      for (const Vector3& w : p.waypoints) points.push_back((t.flags & kRelative) ? start + w : w);
      p.path = WaypointPath(std::move(points), p.type, p.resolution);
      // The two ends serve only to shift later laps in ApplyValue; the position itself comes from
      // the path.
      t.from = Vector4(p.path.points().front(), 0);
      t.to = Vector4(p.path.points().back(), 0);
      distance = p.path.length();
      break;
    }
    case TweenKind::Value:
      Settle(t, x.access->Get(), t.options == 1);
      distance = glm::length(t.to - t.from);
      break;
    case TweenKind::Callback:
    case TweenKind::Sequence: break;
  }
  if (t.flags & kSpeedBased) {
    if (t.duration <= 0) Log::Warn("a speed-based tween needs a speed above 0; it completes at once");
    // A distance of 10 at speed 4 takes 2.5 seconds. The flag is cleared next, so the result is
    // not taken for a speed by a later capture.
    t.duration = t.duration > 0 ? distance / t.duration : 0;
    t.flags &= ~kSpeedBased;
  }
  t.flags |= kCaptured;
  return true;
}

// Writes the value for an eased progress; increments is the number of whole spans added by
// incremental loops. Returns false when the target is gone, and nothing has been written then.
bool TweenManager::ApplyValue(uint32_t slot, float eased, int increments) {
  const TweenData& t = data_[slot];
  const bool local = t.flags & kLocal;
  Transform* transform = nullptr;
  if (OnTransform(t.kind)) {
    transform = TargetTransform(t);
    if (!transform) return false;
  }
  switch (t.kind) {
    case TweenKind::Move: {
      Vector3 v(Lerp(t, eased, increments));
      // The other axes are read again at each update, so they can be moved by something else while
      // this tween runs.
      if (t.options != kAllAxes) v = Masked(v, local ? transform->localPosition() : transform->position(), t.options);
      SetPosition(*transform, local, v);
      return true;
    }
    case TweenKind::Scale: {
      Vector3 v(Lerp(t, eased, increments));
      if (t.options != kAllAxes) v = Masked(v, transform->localScale(), t.options);
      transform->SetLocalScale(v);
      return true;
    }
    case TweenKind::RotateEuler:
      SetRotation(*transform, local, EulerDegrees(Vector3(Lerp(t, eased, increments))));
      return true;
    case TweenKind::RotateQuaternion:
      // Increments play no part here, so each loop covers the same arc, unlike RotateAdd.
      SetRotation(*transform, local, glm::slerp(AsQuaternion(t.from), AsQuaternion(t.to), eased));
      return true;
    case TweenKind::RotateAdd: {
      // Scaling the angles before building the quaternion keeps turns beyond 360 degrees: 720 at
      // eased 0.5 is a full turn, which a slerp would lose.
      const Quaternion turn = EulerDegrees(Vector3(t.to) * (eased + static_cast<float>(increments)));
      const Quaternion start = AsQuaternion(t.from);
      const bool own = static_cast<RotateMode>(t.options) == RotateMode::LocalAxisAdd;
      // Turning on the right goes about the object's own axes, on the left about the axes of the
      // space the rotation is given in.
      SetRotation(*transform, local, own ? start * turn : turn * start);
      return true;
    }
    case TweenKind::Vibration: {
      const Vector3 v = Vector3(t.from) + extras_[slot].vibration.At(eased);
      switch (static_cast<VibratedProperty>(t.options)) {
        case VibratedProperty::Position: transform->SetLocalPosition(v); break;
        case VibratedProperty::Rotation: transform->SetLocalRotation(EulerDegrees(v)); break;
        case VibratedProperty::Scale: transform->SetLocalScale(v); break;
      }
      return true;
    }
    case TweenKind::Path: {
      const PathData& p = *extras_[slot].path;
      // An incremental path continues where the last lap ended: ends 10 apart with 2 increments
      // shift the path by 20.
      const Vector3 lap = Vector3(t.to - t.from) * static_cast<float>(increments);
      SetPosition(*transform, local, p.path.PointAt(eased) + lap);
      if (p.lookAhead >= 0) {
        // Near the end the look-ahead window slides back, so the facing keeps the last heading.
        const float a = std::min(eased, 1 - p.lookAhead);
        // With a look-ahead of 0.1 and eased at 0.95, the window runs from 0.9 to 1.
        const Vector3 heading = p.path.PointAt(std::min(1.0f, a + p.lookAhead)) - p.path.PointAt(a);
        // A heading that is zero or parallel to up gives no usable facing, so the rotation is left
        // as it was.
        if (glm::length(glm::cross(heading, p.up)) > 1e-6f)
          SetRotation(*transform, local, glm::quatLookAtLH(glm::normalize(heading), p.up));
      }
      return true;
    }
    case TweenKind::Value: {
      // Checked before Set, since the accessor may reach into the target.
      if ((t.flags & kHasTarget) && !TargetAlive(t)) return false;
      const Vector4 v = t.options == 1 ? Pack(glm::slerp(AsQuaternion(t.from), AsQuaternion(t.to), eased))
                                       : Lerp(t, eased, increments);
      extras_[slot].access->Set(v);
      return true;
    }
    case TweenKind::Callback:
    case TweenKind::Sequence: return true;
  }
  return true;
}

}  // namespace engine
