#pragma once

#include "framework/ui/custom_toggle_ui.h"

namespace Pelko::UI {

// Sound effects on or off; turning them on wakes the sub-games' looping sounds.
class SoundSettingsToggleUI : public CustomToggleUI {
 public:

 protected:
  void ApplyToggleAction() override;
  bool GetToggleState() override;
};

}  // namespace Pelko::UI
