/*
 * Drives a sliding switch whose picture follows IsToggleOn. Awake hooks the button, SetToggle
 * loads the state through the subclass's GetToggleState, and a click flips it, redraws and lets
 * the subclass act.
 */
#include "framework/ui/custom_toggle_ui.h"

#include <cmath>

#include "engine/assets/field_visitor.h"
#include "engine/scene/game_object.h"

namespace Pelko::UI {

void ToggleConfig::Reflect(engine::FieldVisitor& v) {
  v.Field("onColor", onColor);
  v.Field("offColor", offColor);
}

void CustomToggleUI::Reflect(engine::FieldVisitor& v) {
  v.Field("toggleConfig", toggleConfig);
  v.Field("toggleButton", toggleButton);
  v.Field("toggleBackground", toggleBackground);
  v.Field("toggleHandle", toggleHandle);
}

void CustomToggleUI::Awake() {
  if (!toggleButton) toggleButton = GetComponent<engine::Button>();
  if (toggleButton) toggleButton->onClick.AddPersistentListener([this] { HandleButtonClick(); });
}

void CustomToggleUI::SetToggle() {
  IsToggleOn = GetToggleState();
  UpdateToggleVisuals();
}

void CustomToggleUI::UpdateToggleVisuals() {
  if (toggleBackground) toggleBackground->color = IsToggleOn ? toggleConfig.onColor : toggleConfig.offColor;
  if (toggleHandle) {
    const engine::Vector2 at = toggleHandle->anchoredPosition();
    // The sign is rebuilt from the distance, so repeated calls do not drift: x of -30 becomes 30
    // when on and stays -30 when off.
    const float x = std::fabs(at.x);
    toggleHandle->SetAnchoredPosition({IsToggleOn ? x : -x, at.y});
  }
}

void CustomToggleUI::HandleButtonClick() {
  // Flip first, since the two calls after it work from the new state.
  SwitchToggle();
  UpdateToggleVisuals();
  ApplyToggleAction();
}

}  // namespace Pelko::UI
