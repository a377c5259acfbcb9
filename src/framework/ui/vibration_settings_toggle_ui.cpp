/*
 * Applies the vibration switch to the running handler and stores it in DataManager, which
 * GetToggleState reads back. Either one may be absent without stopping the other.
 */
#include "framework/ui/vibration_settings_toggle_ui.h"

#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/vibration_handler.h"

namespace Pelko::UI {

using Pelko::Runtime::DataManager;
using Pelko::Runtime::GameManager;

bool VibrationSettingsToggleUI::GetToggleState() {
  // Without a DataManager the switch reads as off.
  const DataManager* data = DataManager::Instance();
  return data && data->GetVibrateOn();
}

void VibrationSettingsToggleUI::ApplyToggleAction() {
  if (GameManager* game = GameManager::Instance(); game && game->vibrationHandler)
    game->vibrationHandler->vibrationOn = IsToggleOn;
  if (DataManager* data = DataManager::Instance()) data->SetVibrateOn(IsToggleOn);
}

}  // namespace Pelko::UI
