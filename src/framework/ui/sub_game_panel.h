#pragma once

#include <string>

#include "engine/core/object.h"
#include "framework/ui/display_ui.h"
#include "framework/ui/ui_panel.h"

namespace Pelko::UI {

// A sub-game's own header: what to do and the level number.
class SubGamePanel : public UIPanel {
 public:
  void Reflect(engine::FieldVisitor& v) override;

  // The sub-game's name is a term (its translation says what to do); the level is the global one.
  void Set(const std::string& subGameName, int level);
  // The info display goes at the player's first touch.
  void HideInfo();

  engine::Ref<DisplayUI> subGameInfoDisplay;
  engine::Ref<DisplayUI> levelDisplay;
};

}  // namespace Pelko::UI
