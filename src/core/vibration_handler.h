#pragma once

#include "core/haptic_preset.h"
#include "engine/scene/component.h"

namespace Pelko::Runtime {

// Plays haptic presets when the player allows vibration; held by the game manager.
class VibrationHandler : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;

  // vibrationOn := the player's setting.
  void Init();
  void Haptic(HapticPreset preset);
  void HapticWithDelay(float delay, HapticPreset preset);

  bool vibrationOn = false;  // the player's setting; the settings screen writes it too
  bool useHaptic = true;     // authored switch
};

}  // namespace Pelko::Runtime
