#pragma once

#include <vector>

#include "engine/assets/method_table.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "framework/ui/ui_panel.h"

namespace Pelko::UI {

// Three chests on the small shelf: one opens for free, the others for a rewarded ad each; the
// round's item is shown above them.
class InstantOfferPanel : public UIPanel {
 public:
  static constexpr const char* kRewardedPlacement = "InstantOffer_RW";

  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);

  void Open() override;
  void OnOpenFreeButtonPressed(int index);
  void OnOpenRewardedButtonPressed(int index);
  void GiveReward();
  void OnContinueButtonPressed();

  std::vector<engine::Ref<engine::GameObject>> freeOpenButtons;
  std::vector<engine::Ref<engine::GameObject>> rewardedOpenButtons;
  engine::Ref<engine::GameObject> chestShelvesSmall;
  int rewardIndex = 0;
  int pressedButtonIndex = -1;
  engine::Ref<engine::GameObject> pressedButton;

 private:
  // A chest opens once, and one ad runs at a time, however quickly the buttons are pressed.
  bool Openable(int index) const;
  std::vector<bool> opened_;
  bool freeUsed_ = false;
  bool adRunning_ = false;
};

}  // namespace Pelko::UI
