/*
 * Keeps the switch opposite to the saved mute flag: it reads as off without a data manager, and a
 * change goes to the audio manager before the saved setting.
 */
#include "framework/ui/music_settings_toggle_ui.h"

#include "core/audio_manager.h"
#include "core/data_manager.h"

namespace Pelko::UI {

using Pelko::Runtime::AudioManager;
using Pelko::Runtime::DataManager;

bool MusicSettingsToggleUI::GetToggleState() {
  const DataManager* data = DataManager::Instance();
  return data && !data->IsMusicMuted();
}

void MusicSettingsToggleUI::ApplyToggleAction() {
  if (AudioManager* audio = AudioManager::Instance()) audio->MuteMusic(!IsToggleOn);
  if (DataManager* data = DataManager::Instance()) data->SetMusicMuteState(!IsToggleOn);
}

}  // namespace Pelko::UI
