#pragma once

#include <memory>

#include "core/haptic_preset.h"

namespace Pelko::Runtime {

// Where haptic presets are played. The desktop has no motor: the stand-in logs the preset at
// debug level. Tests install their own.
class HapticsOutput {
 public:
  virtual ~HapticsOutput() = default;
  virtual void Play(HapticPreset preset) = 0;

  static HapticsOutput& Current();
  // nullptr restores the logging stand-in.
  static void Install(std::shared_ptr<HapticsOutput> output);
};

}  // namespace Pelko::Runtime
