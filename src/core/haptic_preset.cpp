/*
 * Turns a haptic preset into the text that the logging output prints; a value outside the five
 * cases reads "Unknown".
 */
#include "core/haptic_preset.h"

namespace Pelko::Runtime {

const char* HapticPresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::LightImpact: return "LightImpact";
    case HapticPreset::MediumImpact: return "MediumImpact";
    case HapticPreset::HeavyImpact: return "HeavyImpact";
    case HapticPreset::Success: return "Success";
    case HapticPreset::Failure: return "Failure";
  }
  return "Unknown";
}

}  // namespace Pelko::Runtime
