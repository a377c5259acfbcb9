#pragma once

#include "framework/ui/custom_toggle_ui.h"

namespace Pelko::UI {

// Music on or off.
class MusicSettingsToggleUI : public CustomToggleUI {
 public:

 protected:
  void ApplyToggleAction() override;
  bool GetToggleState() override;
};

}  // namespace Pelko::UI
