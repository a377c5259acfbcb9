#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace Pelko::UI {

// A pressable control with the shared press animation: a short pop that also blocks a second
// press until it has played out.
class CustomButtonBase : public engine::Component {
 public:
  static constexpr float kPressScale = 1.1f;
  static constexpr float kPressUpSeconds = 0.1f;
  static constexpr float kPressDownSeconds = 0.12f;

  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void OnButtonPressed();

  engine::Ref<engine::Button> button;
  bool delayed = false;

 protected:
  void PlayPressAnimation();
};

}  // namespace Pelko::UI
