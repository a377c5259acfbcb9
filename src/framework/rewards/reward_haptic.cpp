/*
 * Forwards a haptic preset to the game manager's vibration handler, and does nothing while either
 * is absent.
 */
#include "framework/rewards/reward_haptic.h"

#include "core/game_manager.h"
#include "core/vibration_handler.h"

namespace Pelko::Runtime {

void RewardHaptic(HapticPreset preset) {
  if (GameManager* game = GameManager::Instance(); game && game->vibrationHandler) game->vibrationHandler->Haptic(preset);
}

}  // namespace Pelko::Runtime
