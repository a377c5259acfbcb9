#pragma once

#include "engine/assets/method_table.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_panel.h"

namespace Pelko::UI {

// The screen over the overworld: the day, the play button and the market's upgrade button.
class OverworldPanel : public UIPanel {
 public:
  static constexpr const char* kDayTerm = "Day";

  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);

  // The scene's overworld panel, through the menu manager; nullptr without one.
  static OverworldPanel* Find();

  void Open() override;
  void Close() override;
  void OnPlayButtonPressed();
  void OnUpgradeButtonPressed();
  void SetDayText(int day);
  void ShowPlayButton(bool shown);
  void ShowUpgradeButton(bool shown);

  engine::Ref<engine::GameObject> playButton;
  engine::Ref<engine::GameObject> upgradeButton;
  engine::Ref<engine::Text> dayText;
  bool isUpgrade = false;
};

}  // namespace Pelko::UI
