/*
 * Finds the vibration handler anew on every call, so callers need not hold a reference to it.
 */
#include "framework/ui/haptic.h"

#include "core/game_manager.h"
#include "core/vibration_handler.h"

namespace Pelko::UI {

void Haptic(Pelko::Runtime::HapticPreset preset) {
  if (auto* game = Pelko::Runtime::GameManager::Instance(); game && game->vibrationHandler)
    game->vibrationHandler->Haptic(preset);
}

}  // namespace Pelko::UI
