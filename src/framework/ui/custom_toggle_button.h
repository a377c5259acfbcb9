#pragma once

#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/ui/image.h"
#include "framework/ui/custom_button_base.h"

namespace Pelko::UI {

// The haptics switch as one icon button: each press flips and saves the setting.
class CustomToggleButton : public CustomButtonBase {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void OnButtonPressed() override;

  engine::Ref<engine::Image> icon;
  engine::Color onColor{1, 1, 1, 1};
  engine::Color offColor{0.6f, 0.62f, 0.66f, 1};
};

}  // namespace Pelko::UI
