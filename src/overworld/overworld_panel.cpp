/*
 * Swaps the overworld map in for the running level and back as the panel opens and closes, and
 * turns its two buttons into actions on the map and the game. Pressing upgrade raises isUpgrade
 * and leaves the panel open; pressing play closes it, picks the next level and resets the map if
 * that flag was up. The level, the world and the managers are looked up at each use, and an absent
 * one only skips its own step.
 */
#include "overworld/overworld_panel.h"

#include <string>

#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/sub_game_seam.h"
#include "engine/assets/field_visitor.h"
#include "engine/localization/localization.h"
#include "framework/ui/menu_manager.h"
#include "overworld/overworld.h"

namespace Pelko::UI {

using Pelko::Runtime::Overworld;

void OverworldPanel::Reflect(engine::FieldVisitor& v) {
  UIPanel::Reflect(v);
  v.Field("playButton", playButton);
  v.Field("upgradeButton", upgradeButton);
  v.Field("dayText", dayText);
  v.Field("isUpgrade", isUpgrade);
}

void OverworldPanel::ReflectMethods(engine::MethodTable& m) {
  m.Add("OnPlayButtonPressed", &OverworldPanel::OnPlayButtonPressed);
  m.Add("OnUpgradeButtonPressed", &OverworldPanel::OnUpgradeButtonPressed);
}

OverworldPanel* OverworldPanel::Find() {
  MenuManager* menus = MenuManager::Instance();
  return menus ? menus->GetPanel<OverworldPanel>() : nullptr;
}

// The map stands in for the level, whose own screen would lie over it.
void OverworldPanel::Open() {
  UIPanel::Open();
  if (Pelko::Runtime::ISubGame* level = Pelko::Runtime::ISubGame::Current()) level->gameObject().SetActive(false);
  if (Overworld* world = Overworld::current()) {
    // The tiles must exist before they can be animated, so this call has to stay ahead of
    // OpenAnimation.
    world->EnsureBuilt();
    world->OpenAnimation();
  }
}

void OverworldPanel::Close() {
  UIPanel::Close();
  if (Pelko::Runtime::ISubGame* level = Pelko::Runtime::ISubGame::Current()) level->gameObject().SetActive(true);
  if (Overworld* world = Overworld::current()) world->CloseAllCameras();
}

void OverworldPanel::OnPlayButtonPressed() {
  ShowPlayButton(false);
  Close();
  const Pelko::Runtime::DataManager* data = Pelko::Runtime::DataManager::Instance();
  // Without a data manager the game starts at level 1; otherwise the stored level is passed on
  // unchanged.
  if (auto* game = Pelko::Runtime::GameManager::Instance()) game->SetNextLevel(data ? data->GetLevel() : 1);
  // The box is reset only after an upgrade press, and clearing the flag keeps the next plain play
  // press from resetting it again.
  if (!isUpgrade) return;
  isUpgrade = false;
  if (Overworld* world = Overworld::current()) world->ResetBox();
}

void OverworldPanel::OnUpgradeButtonPressed() {
  isUpgrade = true;
  ShowUpgradeButton(false);
  ShowPlayButton(false);
  if (Overworld* world = Overworld::current()) world->UpgradeMarket();
}

void OverworldPanel::SetDayText(int day) {
  if (dayText) dayText->text = engine::Localization::Translate(kDayTerm) + " " + std::to_string(day);
}

void OverworldPanel::ShowPlayButton(bool shown) {
  if (playButton) playButton->SetActive(shown);
}

void OverworldPanel::ShowUpgradeButton(bool shown) {
  if (upgradeButton) upgradeButton->SetActive(shown);
}

}  // namespace Pelko::UI
