#pragma once

// The records TweenManager keeps per tween. Game code reaches them only through Tween handles.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/types.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/value_access.h"
#include "engine/tween/vibration.h"
#include "engine/tween/waypoint_path.h"

namespace engine {

inline constexpr uint32_t kNoSlot = UINT32_MAX;

enum class TweenKind : uint8_t {
  Move,              // position; options: axes
  Scale,             // local scale; options: axes
  RotateEuler,       // euler angles; options: RotateMode (Fast or FastBeyond360)
  RotateQuaternion,  // spherical between two rotations
  RotateAdd,         // turns by euler angles on top of the start; options: RotateMode
  Vibration,         // punch or shake; options: VibratedProperty
  Path,              // along waypoints
  Value,             // generic getter and setter; options: 1 when spherical
  Callback,          // nothing to animate: delayed calls
  Sequence,
};

enum class VibratedProperty : uint8_t { Position, Rotation, Scale };

inline constexpr uint8_t kAllAxes = 0b111;

// Bits of TweenData::flags.
namespace tween_flag {
inline constexpr uint32_t kPlaying = 1u << 0;
inline constexpr uint32_t kCaptured = 1u << 1;  // start and end values are known
inline constexpr uint32_t kStarted = 1u << 2;   // OnStart has run
inline constexpr uint32_t kComplete = 1u << 3;
inline constexpr uint32_t kKilled = 1u << 4;
inline constexpr uint32_t kNested = 1u << 5;  // driven by a sequence
inline constexpr uint32_t kLocal = 1u << 6;
inline constexpr uint32_t kRelative = 1u << 7;
inline constexpr uint32_t kFrom = 1u << 8;
inline constexpr uint32_t kSpeedBased = 1u << 9;  // duration holds a speed until capture
inline constexpr uint32_t kUnscaled = 1u << 10;
inline constexpr uint32_t kAutoKill = 1u << 11;
inline constexpr uint32_t kHasTarget = 1u << 12;
inline constexpr uint32_t kHasOnStart = 1u << 13;
inline constexpr uint32_t kHasOnUpdate = 1u << 14;
inline constexpr uint32_t kHasOnStepComplete = 1u << 15;
inline constexpr uint32_t kHasOnComplete = 1u << 16;
inline constexpr uint32_t kHasOnKill = 1u << 17;
}  // namespace tween_flag

// What every tick reads, kept small and contiguous.
struct TweenData {
  uint32_t serial = 0;  // matches live handles; 0 while the slot is free
  TweenKind kind = TweenKind::Callback;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  uint8_t options = 0;
  uint32_t flags = 0;
  int32_t loops = 1;  // -1: for ever
  int32_t loop = 0;   // the loop reached at the last update
  int32_t carried = 0;  // changes added by the loops of incremental sequences around it
  uint32_t targetSlot = 0, targetGeneration = 0;
  float delay = 0, duration = 0, timeScale = 1;
  float overshoot = kDefaultOvershoot, period = 0;
  double elapsed = 0;  // since the tween (re)started, delay included
  Vector4 from{0}, to{0};
};

struct PathData {
  std::vector<Vector3> waypoints;
  WaypointPath path;
  PathType type = PathType::CatmullRom;
  int resolution = 10;
  float lookAhead = -1;  // below 0: keep the rotation
  Vector3 up{0, 1, 0};
};

struct SequenceItem {
  double start = 0, end = 0;
  uint32_t slot = kNoSlot;  // the nested tween; kNoSlot for a callback
  std::function<void()> callback;
};

struct SequenceData {
  std::vector<SequenceItem> items;  // by start time, insertion order among equals
  double position = -1;             // where the children were last driven to; -1 before the start
  double lastInsert = 0;            // where Join puts the next tween
};

// What only some tweens need, touched on events rather than every tick.
struct TweenExtras {
  TweenId id;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
  std::unique_ptr<ValueAccess> access;
  std::unique_ptr<AnimationCurve> curve;
  Vibration vibration;
  std::unique_ptr<PathData> path;
  std::unique_ptr<SequenceData> sequence;
};

}  // namespace engine
