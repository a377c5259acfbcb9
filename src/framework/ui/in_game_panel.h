/*
 * Declares the in-game HUD panel, its timing constants and the scene objects it switches. The
 * object references are filled through Reflect and the handlers are bound by name through
 * ReflectMethods, while metaGameConfig comes from Awake. Open sets up the layout between plays,
 * and Update takes it down during play.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/meta/meta_game_config.h"
#include "engine/assets/method_table.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "framework/ui/custom_action_button.h"
#include "framework/ui/display_ui.h"
#include "framework/ui/ui_panel.h"

namespace Pelko::UI {

// The HUD of a level: the start button before the play; the store, settings, map, market and
// jackpot buttons between plays; the skip-level button during one; the collected keys.
class InGamePanel : public UIPanel {
 public:
  // Upper limit for the keys Set lights, whatever the saved count.
  static constexpr int kShownKeys = 3;
  // Counts from DisplayCurrentKeys to the moment the key starts to appear; the fade and the
  // scaling below then run side by side.
  static constexpr float kKeyRevealDelaySeconds = 1.5f;
  static constexpr float kKeyFadeSeconds = 0.1f;
  static constexpr float kKeyScaleSeconds = 0.75f;
  // A factor on the key's own resting scale, not an absolute size.
  static constexpr float kKeyStartScale = 2;
  static constexpr const char* kSkipLevelPlacement = "SkipLevel";
  // Looked up as a localization term; {0} in the translated text takes the unlock level.
  static constexpr const char* kUnlockLevelTerm = "Lv. {0}";

  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void Open() override;
  // Shows the HUD again mid-play (after a second chance) without the between-plays layout.
  void ReturnToPlay() { UIPanel::Open(); }
  // Prepares the HUD for a start; the implementation ignores the level.
  void Set(int level);
  // The index counts from 0 and is clamped to the list.
  void DisplayCurrentKeys(int index);
  void ResetKeys();
  void CheckForTutorial();

  void OnStartButtonPressed();
  void OpenMarketPanel();
  void OnSettingsButtonPressed();
  void OnSkipLevelButtonPressed();
  void SkipLevel();
  void OnJackpotButtonPressed();
  void OnClickMetaStoreButton();

  engine::Ref<DisplayUI> levelDisplay;
  engine::Ref<DisplayUI> subGameInfoText;
  engine::Ref<CustomActionButton> playButton;
  engine::Ref<engine::GameObject> test_buttons_holder;
  std::vector<engine::Ref<engine::GameObject>> keys;
  engine::Ref<engine::GameObject> keyGetAnimationObject;
  engine::Ref<engine::GameObject> newItemIndicator;
  engine::Ref<engine::GameObject> marketTutorialPanel;
  engine::Ref<engine::GameObject> marketButton;
  engine::Ref<engine::GameObject> metaStoreButton;
  engine::Ref<engine::GameObject> metaStoreButtonExclamation;
  engine::Ref<engine::GameObject> metaStoreDeactiveButton;
  engine::Ref<engine::GameObject> metaStoreTutorialLayer;
  engine::Ref<engine::GameObject> settingsButton;
  engine::Ref<engine::GameObject> mapButton;
  engine::Ref<engine::GameObject> jackpotButton;
  engine::Ref<engine::Text> unlockLevelText;
  // Set in Awake and read by Open, so Open must not run before it.
  std::shared_ptr<const metastore::MetaGameConfig> metaGameConfig;
  engine::Ref<engine::GameObject> skipLvlButton;
  engine::Ref<engine::GameObject> skipLvlButtonLarge;
  // While true, Set leaves the saved keys unlit.
  bool firstTime = false;
  bool loaderPassed = false;

 private:
  void RefreshExclamation();
};

}  // namespace Pelko::UI
