#pragma once

#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Graphic;

// Base of the widgets the player presses. Tints its target graphic (by default the graphic of its
// own object) with the pressed or disabled colour; not interactable when its own flag is off or
// a canvas group above it says so.
class Selectable : public Component, public PointerHandler {
 public:
  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  Ref<Graphic> targetGraphic;

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

 private:
  void ApplyTint();
  bool pressed_ = false;
};

}  // namespace engine
