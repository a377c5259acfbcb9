#pragma once

#include "core/haptic_preset.h"

namespace Pelko::Runtime {

// Plays a haptic preset through the game manager's handler, which honours the player's setting.
void RewardHaptic(HapticPreset preset);

}  // namespace Pelko::Runtime
