#pragma once

#include <vector>

#include "engine/assets/method_table.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/ui/custom_action_button.h"
#include "framework/ui/ui_panel.h"

namespace Pelko::UI {

// The chest round after a win with three keys: each key opens one chest of the shelf; one chest
// holds a new market item, the others money. A rewarded ad gives three keys more.
class MultipleChestPanel : public UIPanel {
 public:
  static constexpr const char* kOpenTweenId = "chest_round_open";
  static constexpr float kKeyIconShowSeconds = 0.1f;
  static constexpr float kKeyIconGrowBy = 0.2f;
  static constexpr float kKeyIconGrowSeconds = 0.3f;
  static constexpr float kWatchAdDelaySeconds = 0.35f;
  static constexpr float kRefuseDelaySeconds = 3;
  static constexpr float kLeaveDelaySeconds = 0.2f;
  static constexpr const char* kRefuseTimerId = "rewardedrefusetimer";
  static constexpr const char* kPlacement = "MultipleChest_RW";

  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);

  void Open() override;
  // Ends the round: its buttons go and the shelf is reset.
  void Close() override;
  void OnChestButtonPressed(int index);
  void WachAdButtonFunction();
  void OnRefuseButtonPressed();

  engine::Ref<engine::GameObject> chestLayoutGroup;
  engine::Ref<engine::GameObject> keys;
  engine::Ref<CustomActionButton> watchAdButton;
  engine::Ref<CustomActionButton> refuseButton;
  engine::Ref<CustomActionButton> nextButton;
  engine::Ref<engine::GameObject> chestButtonTemplate;
  engine::Ref<engine::GameObject> chestShelvesHolder;
  engine::Ref<engine::Image> bestRewardImage;
  std::vector<engine::Ref<engine::Button>> buttons;
  int keysChildCount = 0;

 private:
  void StartRound();
  void EndRound();
  void ShowAllKeys();
  void SpendKeyIcon();
  void CreateChestButtons();
  void ShowOnButton(int index, const std::string& id, const std::string& name);
  void AfterChest();

  bool roundOn_ = false;
  bool leaving_ = false;
  bool adPending_ = false;
  std::vector<bool> opened_;  // by chest index: each chest pays once
};

}  // namespace Pelko::UI
