#pragma once

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "framework/ui/sub_game_panel.h"

namespace Pelko::UI {

// The header of a mini-game that is not built yet: it says so, and offers to win or lose.
class StubPanel : public SubGamePanel {
 public:
  void Reflect(engine::FieldVisitor& v) override;

  engine::Ref<engine::Button> winButton;
  engine::Ref<engine::Button> loseButton;
};

}  // namespace Pelko::UI
