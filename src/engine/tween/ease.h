#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

// Easing curves in the usual (Penner) set, plus flashes and authored curves (Custom, set by
// passing an AnimationCurve to SetEase).
enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
  Custom,
};

// The overshoot of Back and amplitude of Elastic when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for t in [0, 1] of a tween lasting `duration` seconds. Back and Elastic leave
// [0, 1] on the way. `overshootOrAmplitude`: Back's overshoot, Elastic's amplitude (below 1
// means 1), the number of flashes of the Flash family. `period`: Elastic's period in seconds
// (0: 0.3 of the duration); for flashes, how much the swings fade towards the end value (0 to 1).
// Custom reads as Linear here: the tween evaluates its curve itself.
float EvaluateEase(Ease ease, float t, float duration = 1, float overshootOrAmplitude = kDefaultOvershoot,
                   float period = 0);

// Names as authored in data ("OutBack"); nullopt for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
const char* EaseName(Ease ease);

// The names for reflected fields (field_visitor.h), declared beside the enum so every reader sees them.
struct EnumName;
std::span<const EnumName> ReflectEnumNames(Ease);

}  // namespace engine
