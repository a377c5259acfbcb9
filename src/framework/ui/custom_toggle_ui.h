#pragma once

#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Pelko::UI {

struct ToggleConfig {
  engine::Color onColor{0.18f, 0.8f, 0.44f, 1};
  engine::Color offColor{0.6f, 0.62f, 0.66f, 1};
  void Reflect(engine::FieldVisitor& v);
};

// A sliding switch of the settings panel: its handle sits right when on, left when off.
class CustomToggleUI : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;

  bool IsToggleOn = false;
  ToggleConfig toggleConfig;
  engine::Ref<engine::Button> toggleButton;
  engine::Ref<engine::Image> toggleBackground;
  engine::Ref<engine::RectTransform> toggleHandle;

  // Reads the saved state and shows it.
  void SetToggle();
  void UpdateToggleVisuals();
  virtual void HandleButtonClick();
  void SwitchToggle() { IsToggleOn = !IsToggleOn; }

 protected:
  virtual void ApplyToggleAction() = 0;
  virtual bool GetToggleState() = 0;
};

}  // namespace Pelko::UI
