/*
 * Shows sound effects as on when DataManager says they are not muted, and passes each change to
 * AudioManager and DataManager with the sense reversed.
 */
#include "framework/ui/sound_settings_toggle_ui.h"

#include "core/audio_manager.h"
#include "core/data_manager.h"
#include "framework/ui/settings_panel.h"

namespace Pelko::UI {

using Pelko::Runtime::AudioManager;
using Pelko::Runtime::DataManager;

bool SoundSettingsToggleUI::GetToggleState() {
  const DataManager* data = DataManager::Instance();
  return data && !data->IsSfxMuted();
}

void SoundSettingsToggleUI::ApplyToggleAction() {
  if (AudioManager* audio = AudioManager::Instance()) audio->MuteSfx(!IsToggleOn);
  if (DataManager* data = DataManager::Instance()) data->SetSfxMuteState(!IsToggleOn);
  // Runs after unmuting, so listeners start with effects enabled.
  if (IsToggleOn) SettingsPanel::activateSoundCallback.Invoke();
}

}  // namespace Pelko::UI
