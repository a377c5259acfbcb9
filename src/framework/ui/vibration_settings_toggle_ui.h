#pragma once

#include "framework/ui/custom_toggle_ui.h"

namespace Pelko::UI {

// Haptics on or off.
class VibrationSettingsToggleUI : public CustomToggleUI {
 public:

 protected:
  void ApplyToggleAction() override;
  bool GetToggleState() override;
};

}  // namespace Pelko::UI
