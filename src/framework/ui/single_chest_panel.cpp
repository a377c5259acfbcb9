/*
 * Shows one chest, then its reward, then moves the game on. Open restores the starting state with
 * the reward and both the refuse and OK buttons hidden; ShowReward later reveals the reward
 * together with OK. Pressing OK puts the chest away and asks the game manager for the next level.
 * The leaving flag lasts from that press until the next Open.
 */
#include "framework/ui/single_chest_panel.h"

#include <string>

#include "core/data_manager.h"
#include "core/game_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/tween/tweens.h"
#include "framework/ui/haptic.h"

namespace Pelko::UI {

namespace single_chest_parts {

void SetShown(const engine::Ref<CustomActionButton>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

}  // namespace single_chest_parts

void SingleChestPanel::Reflect(engine::FieldVisitor& v) {
  UIPanel::Reflect(v);
  v.Field("chest", chest);
  v.Field("characterSpawnPoint", characterSpawnPoint);
  v.Field("watchRewardedButton", watchRewardedButton);
  v.Field("refuseButton", refuseButton);
  v.Field("okButton", okButton);
  v.Field("chestAnimator", chestAnimator);
  v.Field("chestPanel", chestPanel);
  v.Field("rewardHolder", rewardHolder);
  v.Field("rewardImage", rewardImage);
  v.Field("rewardText", rewardText);
}

void SingleChestPanel::ReflectMethods(engine::MethodTable& m) {
  m.Add("OnOKButtonPressed", &SingleChestPanel::OnOKButtonPressed);
  m.Add("OpenOkButton", &SingleChestPanel::OpenOkButton);
}

void SingleChestPanel::Open() {
  UIPanel::Open();
  leaving_ = false;
  if (chestPanel) chestPanel->SetActive(true);
  engine::Tweens::Restart(std::string(kOpenTweenId));
  // Undoes the lock that the last OK press left on the button; without it the button would come
  // back unresponsive.
  if (okButton && okButton->button) okButton->button->interactable = true;
  single_chest_parts::SetShown(refuseButton, false);
  single_chest_parts::SetShown(okButton, false);
  if (rewardHolder) rewardHolder->SetActive(false);
  if (chest) chest->gameObject().SetActive(true);
}

void SingleChestPanel::Close() {
  UIPanel::Close();
  PutChestAway();
}

// Reached from both the OK press and Close, so it can run twice for one chest.
void SingleChestPanel::PutChestAway() {
  if (!chest) return;
  chest->gameObject().SetActive(false);
  chest->Reset();
}

// Also registered by name in ReflectMethods, so OK can be revealed without going through
// ShowReward.
void SingleChestPanel::OpenOkButton() { single_chest_parts::SetShown(okButton, true); }

void SingleChestPanel::ShowReward() {
  if (rewardHolder) rewardHolder->SetActive(true);
  OpenOkButton();
}

void SingleChestPanel::OnOKButtonPressed() {
  // A second press before the panel closes would otherwise request the next level twice.
  if (leaving_) return;
  leaving_ = true;
  if (okButton && okButton->button) okButton->button->interactable = false;
  Pelko::UI::Haptic(Pelko::Runtime::HapticPreset::MediumImpact);
  PutChestAway();
  const Pelko::Runtime::DataManager* data = Pelko::Runtime::DataManager::Instance();
  // The level comes from the saved record, or is 1 when there is no data manager.
  if (auto* game = Pelko::Runtime::GameManager::Instance()) game->SetNextLevel(data ? data->GetLevel() : 1);
}

}  // namespace Pelko::UI
