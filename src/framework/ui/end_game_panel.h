#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/meta/meta_game_config.h"
#include "engine/assets/method_table.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/custom_action_button.h"
#include "framework/ui/display_ui.h"
#include "framework/ui/ui_panel.h"

namespace Pelko::UI {

// Closes a level. A win pays the level's money, fills the reward box a step, may open the chest
// round or the item offer, and offers doubling the money for a rewarded ad; a loss offers a
// retry. Its next, retry and home buttons may show an interstitial, then build the saved level.
class EndGamePanel : public UIPanel {
 public:
  static constexpr float kNextLevelDelaySeconds = 0.3f;
  static constexpr float kBoxFillSeconds = 1;
  static constexpr float kContinueAfterFullSeconds = 2;
  static constexpr int kKeysForChests = 3;
  static constexpr float kBoxRiseSeconds = 0.35f;
  static constexpr const char* kCollectPlacement = "EndGame_CollectButton";
  static constexpr const char* kDoubleMoneyPlacement = "EndGame_DoubleMoney";
  static constexpr const char* kOpenTweenId = "end_panel_open";

  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);
  void Awake() override;

  void Open() override;
  void Win(int level);
  void GameOver();
  void OnNextButtonPressed() { Leave(false); }
  void OnRetryButtonPressed() { Leave(false); }
  void OnHomeButtonPressed() { Leave(true); }
  void OnCollectButtonPressed();
  void DoubleMoneyButtonPressed();

  // The box's fill before the win of `level` with `fillAmount` wins per box.
  static float BoxStartFill(int level, int fillAmount);
  // "%" and the whole per cent of a fill, 0 to 100.
  static std::string BoxPercentageText(float fill);
  // The item offer comes every `period` levels (with a period of 0, on level 0 only).
  static bool ItemOfferDue(int level, int period);
  // With no box to fill (every item unlocked, or no wins per box) the box stays hidden.
  static bool BoxHidden(bool allItemsUnlocked, int fillAmount) { return allItemsUnlocked || fillAmount <= 0; }

  engine::Ref<DisplayUI> displayUI;
  engine::Ref<CustomActionButton> retryButton;
  engine::Ref<CustomActionButton> continueButton;
  engine::Ref<CustomActionButton> nextButton;
  std::vector<engine::Ref<CustomActionButton>> continueButtons;  // locked while the panel leaves
  engine::Ref<engine::GameObject> boxPanel;
  engine::Ref<CustomActionButton> doubleMoneyButton;
  engine::Ref<engine::GameObject> moneyPanel;
  engine::Ref<engine::Image> boxFillImage;
  engine::Ref<engine::Text> boxPercentageText;
  engine::Ref<engine::Text> earnedMoneyText;
  engine::Ref<CustomActionButton> collectButton;
  engine::Ref<engine::GameObject> settingsButton;
  engine::Ref<engine::GameObject> failPanel;   // the loss's picture, shown by GameOver only
  engine::Ref<engine::Transform> coinsOrigin;  // where the panel's payouts burst into coins
  std::shared_ptr<const metastore::MetaGameConfig> metaGameConfig;
  int earnedMoney = 0;

 private:
  void Leave(bool home);
  void SetButtonsInteractable(bool interactable);
  void StopAnimations();
  void FillBox(int level);
  void BoxFilled(float fill);
  void OpenRewardPanels(int level);
  void PayFromCoinsOrigin(int amount);
  void RaiseFullBox();
  void LowerBox();

  // The press animation gives the buttons back before the next level is built; one press leaves.
  bool leaving_ = false;
  // Each rewarded ad of a win pays once: asked for (until it fails) or paid.
  bool doubleAsked_ = false;
  bool collectAsked_ = false;
  // The coin spawner's own place, kept while the panel's coins burst from coinsOrigin.
  std::optional<engine::Vector2> spawnerHome_;
  int payouts_ = 0;
  std::optional<engine::Vector2> boxHome_;  // the box's own place, kept while the full box is raised
};

}  // namespace Pelko::UI
