#include "framework/ui/end_game_panel.h"

#include <string>

#include "core/ads_helper.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/localization/localization.h"
#include "engine/tween/tweens.h"
#include "framework/ui/in_game_panel.h"
#include "framework/ui/menu_manager.h"

namespace Pelko::UI {

using Pelko::Runtime::GameManager;

namespace {

int SavedLevel() {
  const Pelko::Runtime::DataManager* data = Pelko::Runtime::DataManager::Instance();
  return data ? data->GetLevel() : 1;
}

void SetShown(const engine::Ref<CustomActionButton>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

}  // namespace

void EndGamePanel::Reflect(engine::FieldVisitor& v) {
  UIPanel::Reflect(v);
  v.Field("displayUI", displayUI);
  v.Field("retryButton", retryButton);
  v.Field("continueButton", continueButton);
  v.Field("nextButton", nextButton);
  v.Field("continueButtons", continueButtons);
  v.Field("settingsButton", settingsButton);
}

void EndGamePanel::ReflectMethods(engine::MethodTable& m) {
  m.Add("OnNextButtonPressed", &EndGamePanel::OnNextButtonPressed);
  m.Add("OnRetryButtonPressed", &EndGamePanel::OnRetryButtonPressed);
  m.Add("OnHomeButtonPressed", &EndGamePanel::OnHomeButtonPressed);
}

void EndGamePanel::Open() {
  UIPanel::Open();
  if (settingsButton) settingsButton->SetActive(false);
  SetButtonsInteractable(true);
  leaving_ = false;
}

void EndGamePanel::Win(int level) {
  if (displayUI)
    displayUI->Set(engine::Localization::Translate("Level") + " " + std::to_string(level) + " " +
                   engine::Localization::Translate("Complete"));
  SetShown(continueButton, false);
  SetShown(retryButton, false);
  SetShown(nextButton, true);
}

void EndGamePanel::GameOver() {
  if (displayUI) displayUI->Set(engine::Localization::Translate("You've Failed") + "!!");
  SetShown(continueButton, false);
  SetShown(nextButton, false);
  SetShown(retryButton, true);
}

void EndGamePanel::SetButtonsInteractable(bool interactable) {
  for (const auto& button : continueButtons)
    if (button && button->button) button->button->interactable = interactable;
}

void EndGamePanel::Leave(bool home) {
  if (leaving_) return;
  leaving_ = true;
  SetButtonsInteractable(false);
  Pelko::Runtime::AdsHelper::ShowInterstitial([] {
    if (GameManager* game = GameManager::Instance()) game->ShowingInter();
  });
  engine::Tweens::DelayedCall(kNextLevelDelaySeconds, [] {
    if (GameManager* game = GameManager::Instance()) game->SetNextLevel(SavedLevel());
  });
  if (!home) return;
  if (MenuManager* menus = MenuManager::Instance())
    if (InGamePanel* hud = menus->SwitchPanel<InGamePanel>()) hud->Set(SavedLevel());
}

}  // namespace Pelko::UI
