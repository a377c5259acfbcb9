#pragma once

#include "core/haptic_preset.h"

namespace Pelko::UI {

// A haptic preset through the game manager's vibration handler (which honours the player's
// setting); nothing when there is none.
void Haptic(Pelko::Runtime::HapticPreset preset);

}  // namespace Pelko::UI
