#pragma once

#include <memory>
#include <span>

namespace engine {

// The haptics library's preset patterns.
enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

const char* HapticPresetName(HapticPreset preset);
// The same names for reflected fields (field_visitor.h).
struct EnumName;
std::span<const EnumName> ReflectEnumNames(HapticPreset);

// Where haptic presets play. A desktop has no motor: the stand-in logs each preset at debug
// level. The game and tests install their own.
class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Play(HapticPreset preset) = 0;

  static Haptics& Current();
  // nullptr restores the logging stand-in.
  static void Install(std::shared_ptr<Haptics> haptics);
};

}  // namespace engine
