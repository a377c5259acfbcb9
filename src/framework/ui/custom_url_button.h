#pragma once

#include <string>

#include "framework/ui/custom_button_base.h"

namespace Pelko::UI {

// Opens its page in the system browser.
class CustomURLButton : public CustomButtonBase {
 public:
  static constexpr float kDelaySeconds = 0.2f;

  void Reflect(engine::FieldVisitor& v) override;
  void OnButtonPressed() override;

  std::string url;
};

}  // namespace Pelko::UI
