/*
 * Each press flips state, and Set repaints the whole button from it: which of the two objects
 * shows, the background, the off object's image and the shadow.
 */
#include "framework/ui/consent_button.h"

#include "core/pelko.h"
#include "engine/assets/field_visitor.h"

namespace Orvane {

void ConsentButton::Reflect(engine::FieldVisitor& v) {
  CustomButtonBase::Reflect(v);
  v.Field("state", state);
  v.Field("on", on);
  v.Field("off", off);
  v.Field("background", background);
  v.Field("shadow", shadow);
  v.Field("onColor", onColor);
  v.Field("offColor", offColor);
}

void ConsentButton::OnButtonPressed() {
  PlayPressAnimation();
  Set(!state);
}

// Can also be called directly to force a state, without the press animation.
void ConsentButton::Set(bool value) {
  state = value;
  if (on) on->SetActive(state);
  if (off) off->SetActive(!state);
  // The colours swap this way round by design: the on state wears offColor.
  const engine::Color color = state ? offColor : onColor;
  if (background) background->color = color;
  if (off)
    if (auto* image = off->GetComponent<engine::Image>()) image->color = color;
  // Derived from the same colour, so the shadow follows each switch.
  if (shadow) shadow->color = PelkoSdk::Pelko::DarkColor(color, kShadowDarkenPercent);
}

}  // namespace Orvane
