/*
 * Shows or hides a panel by switching its whole game object, logging the new state before the
 * switch.
 */
#include "publisher_sdk/connectivity/orvane_sdk_ui_panel.h"

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"

namespace Orvane {

void OrvaneSDKUIPanel::SetPanelActive(bool active) {
  engine::Log::Info(std::string("Setting ") + PanelName() + " :  to " + (active ? "True" : "False"));
  gameObject().SetActive(active);
}

}  // namespace Orvane
