#pragma once

#include <vector>

#include "engine/assets/method_table.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "framework/ui/custom_action_button.h"
#include "framework/ui/display_ui.h"
#include "framework/ui/ui_panel.h"

namespace Pelko::UI {

// Closes a level: the result and the way on (next after a win, retry after a loss, home). Its
// next, retry and home buttons may show an interstitial, then build the saved level.
class EndGamePanel : public UIPanel {
 public:
  static constexpr float kNextLevelDelaySeconds = 0.3f;

  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);

  void Open() override;
  void Win(int level);
  void GameOver();
  void OnNextButtonPressed() { Leave(false); }
  void OnRetryButtonPressed() { Leave(false); }
  void OnHomeButtonPressed() { Leave(true); }

  engine::Ref<DisplayUI> displayUI;
  engine::Ref<CustomActionButton> retryButton;
  engine::Ref<CustomActionButton> continueButton;
  engine::Ref<CustomActionButton> nextButton;
  std::vector<engine::Ref<CustomActionButton>> continueButtons;  // locked while the panel leaves
  engine::Ref<engine::GameObject> settingsButton;

 private:
  void Leave(bool home);
  void SetButtonsInteractable(bool interactable);

  // The press animation gives the buttons back before the next level is built; one press leaves.
  bool leaving_ = false;
};

}  // namespace Pelko::UI
