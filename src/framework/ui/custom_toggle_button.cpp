/*
 * Flips the vibration setting on each press, playing the press animation and then updating the
 * icon, the running vibration handler and the saved value from one computed state.
 */
#include "framework/ui/custom_toggle_button.h"

#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/vibration_handler.h"
#include "engine/assets/field_visitor.h"

namespace Pelko::UI {

void CustomToggleButton::Reflect(engine::FieldVisitor& v) {
  CustomButtonBase::Reflect(v);
  v.Field("icon", icon);
  v.Field("onColor", onColor);
  v.Field("offColor", offColor);
}

void CustomToggleButton::OnButtonPressed() {
  PlayPressAnimation();
  Pelko::Runtime::DataManager* data = Pelko::Runtime::DataManager::Instance();
  // The new state is the opposite of the saved one: saved on gives off. Without a data manager the
  // result is on.
  const bool on = !(data && data->GetVibrateOn());
  if (icon) {
    icon->sprite = on ? "vibrate_on" : "vibrate_off";
    icon->color = on ? onColor : offColor;
  }
  if (auto* game = Pelko::Runtime::GameManager::Instance(); game && game->vibrationHandler)
    game->vibrationHandler->vibrationOn = on;
  if (data) data->SetVibrateOn(on);
}

}  // namespace Pelko::UI
