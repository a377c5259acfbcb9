#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/field_visitor.h"
#include "engine/math/types.h"
#include "engine/platform/haptics.h"

namespace engine {

// One small effect of a feedback: a sound by name, a punch or shake of a transform, particles
// started, or a haptic preset; `delay` seconds after the feedback plays. `target` is a path from
// the player's object (empty: the object itself).
struct FeedbackEffect {
  enum class Kind { Sound, Punch, Shake, Particles, Haptic };
  enum class Property { Position, Rotation, Scale };
  friend EnumNames ReflectEnumNames(Kind) {
    static constexpr EnumName names[] = {{0, "sound"}, {1, "punch"}, {2, "shake"}, {3, "particles"}, {4, "haptic"}};
    return names;
  }
  friend EnumNames ReflectEnumNames(Property) {
    static constexpr EnumName names[] = {{0, "position"}, {1, "rotation"}, {2, "scale"}};
    return names;
  }

  Kind kind = Kind::Sound;
  std::string target;
  float delay = 0;
  std::string sound;
  HapticPreset preset = HapticPreset::LightImpact;
  // Punches and shakes.
  Property property = Property::Scale;
  Vector3 strength{0.2f, 0.2f, 0.2f};
  float duration = 0.3f;
  int vibrato = 10;
  float elasticity = 1;
  float randomness = 90;

  void Reflect(FieldVisitor& v) {
    v.Field("kind", kind);
    v.Field("target", target);
    v.Field("delay", delay);
    v.Field("sound", sound);
    v.Field("preset", preset);
    v.Field("property", property);
    v.Field("strength", strength);
    v.Field("duration", duration);
    v.Field("vibrato", vibrato);
    v.Field("elasticity", elasticity);
    v.Field("randomness", randomness);
  }
};

// The named feedbacks of assets/Feedbacks.json: {"feedbacks": {"CoinPop": [effects]}}.
struct FeedbackTable {
  std::map<std::string, std::vector<FeedbackEffect>> feedbacks;

  void Reflect(FieldVisitor& v) { v.Field("feedbacks", feedbacks); }
};

}  // namespace engine
