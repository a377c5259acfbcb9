#pragma once

namespace Pelko::Runtime {

// The haptics library's patterns the game plays.
enum class HapticPreset { LightImpact, MediumImpact, HeavyImpact, Success, Failure };

const char* HapticPresetName(HapticPreset preset);

}  // namespace Pelko::Runtime
