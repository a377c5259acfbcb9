#pragma once

#include "engine/ui/ui_event.h"
#include "framework/ui/custom_button_base.h"

namespace Pelko::UI {

// Plays the button sound and runs its action, at once or a moment later when delayed.
class CustomActionButton : public CustomButtonBase {
 public:
  static constexpr float kDelaySeconds = 0.15f;
  static constexpr const char* kSound = "UIButtons";

  void Reflect(engine::FieldVisitor& v) override;
  void OnButtonPressed() override;

  engine::UIEvent<> action;
};

}  // namespace Pelko::UI
