#pragma once

#include <functional>

#include "engine/assets/method_table.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/ui/ui_panel.h"

namespace Pelko::UI {

// The second chance: a five-second countdown during which a rewarded ad continues the play;
// refusing it or letting it run out makes the loss final.
class RewardedOfferPanel : public UIPanel {
 public:
  static constexpr float kCountdownSeconds = 5;
  static constexpr float kRefuseShownBelowFill = 0.5f;
  static constexpr const char* kPlacement = "SecondChance";
  static constexpr const char* kTweenId = "rewarded_offer";
  // The panel's decorative tweens, replayed with every countdown.
  static constexpr const char* kDecorationTweenId = "reward";

  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);

  void StartCoundown(std::function<void()> onComplete);
  void OnAcceptButtonPressed();
  void OnRefuseButtonPressed();

  engine::Ref<engine::Image> filler;
  engine::Ref<engine::GameObject> refuseButton;

 private:
  void StopCountdown();
  void Leave();
};

}  // namespace Pelko::UI
