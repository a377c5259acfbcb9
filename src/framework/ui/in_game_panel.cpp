/*
 * Lays out the level HUD from the saved progress and the state of the current sub game. Open sets
 * the layout between plays and picks one of three meta store states; Update then polls the sub
 * game and swaps that layout for the skip button once play runs. Awake must come first, as Open
 * reads the config it loads. The tutorial flag on the sub game ties these together: Open sets it,
 * while Update and OnStartButtonPressed hold back as long as it is set. The other button handlers
 * pass on to the menu manager or the ad helper.
 */
#include "framework/ui/in_game_panel.h"

#include <algorithm>
#include <string>

#include "core/ads_helper.h"
#include "core/analytics_helper.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/meta/active_purchasable_data.h"
#include "core/meta/meta_save_system.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/resources.h"
#include "engine/localization/localization.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "framework/jackpot/jackpot_panel.h"
#include "framework/sub_game/sub_game.h"
#include "framework/ui/market_panel.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/settings_panel.h"

namespace Pelko::UI {

using Pelko::Runtime::DataManager;
using Pelko::Runtime::SubGame;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Falls back to level 1 without a data manager, so Open can still choose a layout.
int SavedLevel() {
  const DataManager* data = DataManager::Instance();
  return data ? data->GetLevel() : 1;
}

}  // namespace

void InGamePanel::Reflect(engine::FieldVisitor& v) {
  // metaGameConfig is not among the reflected fields, since Awake fills it.
  UIPanel::Reflect(v);
  v.Field("levelDisplay", levelDisplay);
  v.Field("subGameInfoText", subGameInfoText);
  v.Field("playButton", playButton);
  v.Field("test_buttons_holder", test_buttons_holder);
  v.Field("keys", keys);
  v.Field("keyGetAnimationObject", keyGetAnimationObject);
  v.Field("newItemIndicator", newItemIndicator);
  v.Field("marketTutorialPanel", marketTutorialPanel);
  v.Field("marketButton", marketButton);
  v.Field("metaStoreButton", metaStoreButton);
  v.Field("metaStoreButtonExclamation", metaStoreButtonExclamation);
  v.Field("metaStoreDeactiveButton", metaStoreDeactiveButton);
  v.Field("metaStoreTutorialLayer", metaStoreTutorialLayer);
  v.Field("settingsButton", settingsButton);
  v.Field("mapButton", mapButton);
  v.Field("jackpotButton", jackpotButton);
  v.Field("unlockLevelText", unlockLevelText);
  v.Field("skipLvlButton", skipLvlButton);
  v.Field("skipLvlButtonLarge", skipLvlButtonLarge);
  v.Field("firstTime", firstTime);
  v.Field("loaderPassed", loaderPassed);
}

void InGamePanel::Awake() {
  auto config = engine::Resources::Load<metastore::MetaGameConfig>(metastore::MetaGameConfig::kResourcePath);
  // A failed load gives a default-built config instead, because Open dereferences metaGameConfig
  // without a check.
  metaGameConfig = config ? *config : std::make_shared<const metastore::MetaGameConfig>();
}

// The scene binds its buttons to these.
void InGamePanel::ReflectMethods(engine::MethodTable& m) {
  m.Add("OnStartButtonPressed", &InGamePanel::OnStartButtonPressed);
  m.Add("OpenMarketPanel", &InGamePanel::OpenMarketPanel);
  m.Add("OnSettingsButtonPressed", &InGamePanel::OnSettingsButtonPressed);
  m.Add("OnSkipLevelButtonPressed", &InGamePanel::OnSkipLevelButtonPressed);
  m.Add("OnJackpotButtonPressed", &InGamePanel::OnJackpotButtonPressed);
  m.Add("OnClickMetaStoreButton", &InGamePanel::OnClickMetaStoreButton);
  m.Add("CheckForTutorial", &InGamePanel::CheckForTutorial);
}

void InGamePanel::OnEnable() { RefreshExclamation(); }

// Leaves the mark as it was while there is no data manager or GetIsDone() is false; otherwise the
// current gold decides whether it shows.
void InGamePanel::RefreshExclamation() {
  const DataManager* data = DataManager::Instance();
  if (!metaStoreButtonExclamation || !data || !data->GetIsDone()) return;
  metaStoreButtonExclamation->SetActive(metastore::ActivePurchasableData::Instance().HasPurchasable(data->GetGold()));
}

void InGamePanel::Update() {
  SubGame* sub = SubGame::current();
  if (!sub) return;
  // Once the play has ended the skip button goes, so its ad cannot win the level a second time.
  if (sub->playEnded()) {
    // Testing activeSelf() first means SetActive runs on the change and not on every frame.
    if (skipLvlButton && skipLvlButton->activeSelf()) skipLvlButton->SetActive(false);
    return;
  }
  // During the entrance tutorial the store button that Open has just shown must stay, so nothing
  // is hidden until the flag is cleared and the state is play.
  if (sub->IsMetaEnterTutorialActive || sub->state != SubGame::State::play) return;
  // The list holds the addresses of the members, so no Ref is copied per frame. Open brings these
  // buttons back.
  for (const auto* hidden :
       {&marketButton, &settingsButton, &mapButton, &jackpotButton, &metaStoreButton, &metaStoreDeactiveButton})
    if (*hidden && (*hidden)->activeSelf()) (*hidden)->SetActive(false);
  if (skipLvlButton && !skipLvlButton->activeSelf()) skipLvlButton->SetActive(true);
}

void InGamePanel::Open() {
  UIPanel::Open();
  SetShown(marketButton, true);
  SetShown(settingsButton, true);
  SetShown(mapButton, true);
  SetShown(jackpotButton, true);
  SetShown(skipLvlButton, false);
  const int level = SavedLevel();
  const int unlock = metaGameConfig->metaUnlockLevel;
  const bool tutorialShown = metastore::MetaSaveSystem::IsFirstEntranceTutorialShowed();
  // The store has three cases. With an unlock level of 5, level 4 shows the inactive button with
  // its label, level 6 shows the store, and level 5 shows the store too if the tutorial was seen,
  // or else starts the tutorial.
  if (level < unlock) {
    SetShown(metaStoreButton, false);
    SetShown(metaStoreDeactiveButton, true);
    if (unlockLevelText) {
      std::string label = engine::Localization::Translate(kUnlockLevelTerm);
      // Swaps the three characters of the placeholder for the number: "Lv. {0}" with unlock 5
      // becomes "Lv. 5". A translation without the placeholder is shown unchanged.
      if (const size_t at = label.find("{0}"); at != std::string::npos) label.replace(at, 3, std::to_string(unlock));
      unlockLevelText->text = label;
    }
  } else if (level > unlock || tutorialShown) {
    SetShown(metaStoreButton, true);
    SetShown(metaStoreDeactiveButton, false);
    RefreshExclamation();
  } else {
    // Reached only when the level equals the unlock level and the tutorial has not been shown.
    // While this flag is set, the start button does nothing.
    if (SubGame* sub = SubGame::current()) sub->IsMetaEnterTutorialActive = true;
    SetShown(metaStoreTutorialLayer, true);
    SetShown(metaStoreButton, true);
    // Shown directly and not through RefreshExclamation, so the mark appears here whatever the
    // gold.
    SetShown(metaStoreButtonExclamation, true);
    SetShown(metaStoreDeactiveButton, false);
  }
}

// Restores the state before a start: play button on, test buttons and key animation off, saved
// keys lit. The level argument is not used. Keys are only switched on here; ResetKeys is what
// switches them off.
void InGamePanel::Set(int) {
  if (playButton) playButton->gameObject().SetActive(true);
  SetShown(test_buttons_holder, false);
  SetShown(keyGetAnimationObject, false);
  if (firstTime) return;
  const DataManager* data = DataManager::Instance();
  const int saved = data ? data->GetKeyCount() : 0;
  // Bounds the saved count to 0..kShownKeys: 5 saved keys light 3, and -1 lights none. The loop
  // also stops at the end of keys if the scene has fewer.
  const int shown = std::min(std::max(saved, 0), kShownKeys);
  for (int i = 0; i < shown && i < static_cast<int>(keys.size()); ++i) SetShown(keys[static_cast<size_t>(i)], true);
}

// Reveals one key in step with the get animation: the key is made active at once but transparent
// and enlarged, then after the delay it fades in and shrinks to its resting size.
void InGamePanel::DisplayCurrentKeys(int index) {
  // Must come before the clamp below, whose upper bound would be -1 for an empty list; std::clamp
  // is undefined when the upper bound is under the lower.
  if (keys.empty()) return;
  SetShown(keyGetAnimationObject, false);
  // Off and then on, so an animation object left active by an earlier key is enabled afresh.
  SetShown(keyGetAnimationObject, true);
  // An index out of range picks the nearest key: with 3 keys, 7 gives the last one and -1 the
  // first.
  const engine::Ref<engine::GameObject>& key = keys[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(keys.size()) - 1))];
  if (!key) return;
  key->SetActive(true);
  engine::Transform& t = key->transform();
  // Scale and alpha are read before they are changed, as they are the values the tweens return to.
  // The key should therefore be at rest when this is called.
  const engine::Vector3 rest = t.localScale();
  engine::Image* image = key->GetComponent<engine::Image>();
  const float alpha = image ? image->color.a : 1;
  if (image) image->color.a = 0;
  t.SetLocalScale(rest * kKeyStartScale);
  engine::Ref<engine::Image> icon(image);
  // With the current constants the fade ends 1.6 seconds after the call and the scaling 2.25
  // seconds after it. The image is held as a Ref and tested again when the delay is over.
  engine::Tweens::DelayedCall(kKeyRevealDelaySeconds, [icon, alpha, &t, rest] {
    if (icon)
      engine::Tweens::ToAlpha(icon.get(), [icon] { return icon->color; }, [icon](const engine::Color& c) { icon->color = c; },
                              alpha, kKeyFadeSeconds);
    engine::Tweens::Scale(t, rest, kKeyScaleSeconds).SetEase(engine::Ease::OutQuad);
  }).SetTarget(&t);
}

void InGamePanel::ResetKeys() {
  for (const auto& key : keys) SetShown(key, false);
}

// Shows the market tutorial once, and only while the new item indicator is visible, which
// ItemOfferPanel switches on after an unlock.
void InGamePanel::CheckForTutorial() {
  DataManager* data = DataManager::Instance();
  if (!data || data->GetTutorialComplete() || !newItemIndicator || !newItemIndicator->activeInHierarchy()) return;
  if (SubGame* sub = SubGame::current()) sub->state = SubGame::State::pause;
  SetShown(marketTutorialPanel, true);
  // Saved as complete when the panel is shown, not when the player finishes it, so a later call
  // returns early.
  data->SetTutorialComplete(true);
}

void InGamePanel::OnStartButtonPressed() {
  const SubGame* sub = SubGame::current();
  if (sub && sub->IsMetaEnterTutorialActive) return;
  // Hidden before the game starts, so the button cannot be pressed again; Set brings it back.
  if (playButton) playButton->gameObject().SetActive(false);
  if (auto* game = Pelko::Runtime::GameManager::Instance()) game->StartGame();
}

void InGamePanel::OpenMarketPanel() {
  Pelko::Runtime::AnalyticsHelper::ShoppingCartButtonClick();
  if (SubGame* sub = SubGame::current()) sub->state = SubGame::State::pause;
  if (MenuManager* menus = MenuManager::Instance()) menus->OpenPanel<MarketPanel>();
  // Opening the market also settles the hint: without a visible indicator, CheckForTutorial does
  // nothing.
  SetShown(newItemIndicator, false);
  SetShown(marketTutorialPanel, false);
}

void InGamePanel::OnSettingsButtonPressed() {
  if (MenuManager* menus = MenuManager::Instance()) menus->OpenPanel<SettingsPanel>();
}

void InGamePanel::OnSkipLevelButtonPressed() {
  // The ad can finish after the panel is gone, so the callback holds a Ref and tests it. The
  // failure callback is empty: without the reward the level simply goes on.
  engine::Ref<InGamePanel> self(this);
  Pelko::Runtime::AdsHelper::TriggerRewardedAd(
      kSkipLevelPlacement,
      [self] {
        if (self) self->SkipLevel();
      },
      {});
}

// The reward of the skip ad: the level counts as won through the same Win() call on the sub game.
void InGamePanel::SkipLevel() {
  Pelko::Runtime::AnalyticsHelper::SendMiniGameSkipEvent();
  if (SubGame* sub = SubGame::current()) sub->Win();
}

void InGamePanel::OnJackpotButtonPressed() {
  if (MenuManager* menus = MenuManager::Instance()) menus->OpenPanel<JackpotPanel>();
}

// Hides the tutorial layer only. The flag on the sub game is not touched here, so the start button
// stays refused for as long as it is set.
void InGamePanel::OnClickMetaStoreButton() { SetShown(metaStoreTutorialLayer, false); }

}  // namespace Pelko::UI
