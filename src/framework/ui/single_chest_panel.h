#pragma once

#include "engine/animation/animator.h"
#include "engine/assets/method_table.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/rewards/chest_controller.h"
#include "framework/ui/custom_action_button.h"
#include "framework/ui/ui_panel.h"

namespace Pelko::UI {

// One chest that always holds a new market item: reached from the full reward box and the
// jackpot. OK builds the saved level.
class SingleChestPanel : public UIPanel {
 public:
  static constexpr const char* kOpenTweenId = "single_chest_open";
  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);

  void Open() override;
  // Also puts the chest away, so the next opening unlocks again.
  void Close() override;
  void OpenOkButton();
  // The chest has opened: its reward and the OK button show.
  void ShowReward();
  void OnOKButtonPressed();

  engine::Ref<Pelko::Runtime::ChestController> chest;
  engine::Ref<engine::GameObject> characterSpawnPoint;
  engine::Ref<CustomActionButton> watchRewardedButton;
  engine::Ref<CustomActionButton> refuseButton;
  engine::Ref<CustomActionButton> okButton;
  engine::Ref<engine::Animator> chestAnimator;
  engine::Ref<engine::GameObject> chestPanel;
  engine::Ref<engine::GameObject> rewardHolder;
  engine::Ref<engine::Image> rewardImage;
  engine::Ref<engine::Text> rewardText;

 private:
  void PutChestAway();

  bool leaving_ = false;  // one OK builds the level once
};

}  // namespace Pelko::UI
