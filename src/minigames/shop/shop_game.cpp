/*
 * Runs the checkout play from its start to a second chance. Spawning a level first works out which
 * goods may appear, then has the level build itself from that list and puts the level number on
 * the HUD. A missing audio, camera or data manager only skips the step that needs it. A continue
 * goes through the base first and reaches the level only if the base accepted it.
 */
#include "minigames/shop/shop_game.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "core/camera_manager.h"
#include "core/data_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/templates.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/market/item_unlocker.h"
#include "framework/ui/settings_panel.h"
#include "minigames/shop/shop_game_panel.h"
#include "minigames/shop/shop_level.h"

namespace Pelko::Runtime::shop {

void ShopGame::Reflect(engine::FieldVisitor& v) {
  SubGame::Reflect(v);
  v.Field("buttonCam", buttonCam);
  v.Field("noButtonCam", noButtonCam);
  v.Field("marketItems", marketItems);
  v.Field("ageRestrictedItems", ageRestrictedItems);
  v.Field("shopGamePanel", shopGamePanel);
  v.Field("idCheckPanel", idCheckPanel);
}

void ShopGame::Start() {
  SubGame::Start();
  state = State::pause;
  if (CameraManager* cameras = CameraManager::Instance()) {
    if (cameras->iPhoneX && noButtonCam) noButtonCam->fieldOfView = kTallScreenNoButtonFov;
    // The shop's own canvases follow the HUD's on a wide screen.
    if (cameras->iPad)
      for (Pelko::UI::UIPanel* shown : {shopGamePanel.get(), static_cast<Pelko::UI::UIPanel*>(idCheckPanel.get())})
        if (auto* scaler = shown ? shown->GetComponentInParent<engine::CanvasScaler>() : nullptr)
          scaler->matchWidthOrHeight = 1;
  }
  if (playOnAwake) state = State::play;
  // The id is kept so that OnDestroy can remove the callback, which captures this object.
  soundCallback_ = Pelko::UI::SettingsPanel::activateSoundCallback.Add(*this, [this] { ActivateSoundLoop(); });
}

void ShopGame::OnDestroy() { Pelko::UI::SettingsPanel::activateSoundCallback.Remove(soundCallback_); }

void ShopGame::ActivateSoundLoop() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayLoop(kLoop);
}

ShopGamePanel* ShopGame::panel() const {
  return shopGamePanel ? shopGamePanel->GetComponent<ShopGamePanel>() : nullptr;
}

// Compares each loaded template's object name, not its path, with the owned names, yet stores the
// path, since the level loads goods by path. The list is cleared first, so a second call does not
// add to the result of the first. A template that fails to load is logged and left out.
void ShopGame::SetPossibleItemList() {
  unlockedMarketItems.clear();
  const std::vector<std::string> unlocked = ItemUnlocker::OwnedItems();
  for (const std::string& path : marketItems) {
    auto good = engine::LoadTemplate(path);
    if (!good) {
      Log("market item \"" + path + "\" did not load: " + good.error());
      continue;
    }
    if (std::find(unlocked.begin(), unlocked.end(), (*good)->name()) != unlocked.end())
      unlockedMarketItems.push_back(path);
  }
}

void ShopGame::SpawnLevel() {
  SubGame::SpawnLevel();
  DataManager* data = DataManager::Instance();
  // This number is only for the log and the HUD; the level itself reads spawnIndex.
  int shownLevel = spawnIndex;
  if (!playOnAwake && data) shownLevel = data->GetLevel();
  // Must come before CreateLevel, which draws its goods from this list.
  if (playOnAwake || data) SetPossibleItemList();
  auto* level = dynamic_cast<ShopLevel*>(Level::current());
  if (!level) {
    Log("the level holds no ShopLevel");
    return;
  }
  Log("Level " + std::to_string(shownLevel) + " starts: " + level->gameObject().name());
  level->CreateLevel();
  if (ShopGamePanel* shown = panel()) shown->SetLevelDisplays(shownLevel);
  ActivateSoundLoop();
}

void ShopGame::Continue() {
  // Only a continue the base takes (one that ends a second chance) goes on to the level.
  const bool waiting = playEnded();
  SubGame::Continue();
  if (!waiting || playEnded()) return;
  if (auto* level = dynamic_cast<ShopLevel*>(Level::current())) level->Continue();
  ActivateSoundLoop();
}

}  // namespace Pelko::Runtime::shop
