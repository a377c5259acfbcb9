/*
 * Wraps the sub-game's stages with the shop's sound loop and the camera blend style. Each override
 * runs the base stage first and then adds its own part. Start chooses eased one-second blends, and
 * Win replaces them with cuts.
 */
#include "minigames/cashier/cashier_game.h"

#include "core/audio_manager.h"
#include "core/camera_manager.h"
#include "engine/scene/game_object.h"
#include "framework/ui/settings_panel.h"
#include "framework/ui/sub_game_panel.h"

namespace Pelko::Runtime {
namespace {

constexpr const char* kSoundLoop = "ShopBG";

void SetBlendStyle(engine::CameraBlendStyle style) {
  if (CameraManager* cameras = CameraManager::Instance())
    cameras->SetBlendStyle(style, CashierGame::kCameraBlendSeconds);
}

}  // namespace

void CashierGame::Start() {
  SubGame::Start();
  // Without playOnAwake the game waits in pause until OnStart sets play.
  state = playOnAwake ? State::play : State::pause;
  // Owned by this object, so the subscription ends with it.
  Pelko::UI::SettingsPanel::activateSoundCallback.Add(*this, [this] { ActivateSoundLoop(); });
  SetBlendStyle(engine::CameraBlendStyle::EaseInOut);
  ActivateSoundLoop();
}

void CashierGame::ActivateSoundLoop() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayLoop(kSoundLoop);
}

void CashierGame::SpawnLevel() {
  SubGame::SpawnLevel();
  ActivateSoundLoop();
}

void CashierGame::OnStart() {
  SubGame::OnStart();
  state = State::play;
  if (subGamePanel) subGamePanel->gameObject().SetActive(false);
}

void CashierGame::Win() {
  // Read before the base Win, which may change it, so a repeated Win leaves the blend style alone.
  const bool wasOn = !playEnded();
  SubGame::Win();
  if (wasOn) SetBlendStyle(engine::CameraBlendStyle::Cut);
}

}  // namespace Pelko::Runtime
