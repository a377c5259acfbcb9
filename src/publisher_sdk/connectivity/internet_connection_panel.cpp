/*
 * Chooses what the no-internet screen contains when the panel is initialised: nothing for a group
 * that is not watched, otherwise the built-in details or a copy of a custom template. The choice
 * is made once per Initialize call, from the active test group and the connection settings.
 */
#include "publisher_sdk/connectivity/internet_connection_panel.h"

#include "engine/assets/field_visitor.h"
#include "engine/assets/templates.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "publisher_sdk/connectivity/no_internet_detail_panels.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/settings.h"

namespace Orvane {

void InternetConnectionPanel::Reflect(engine::FieldVisitor& v) { v.Field("noInternetDefaultPanel", noInternetDefaultPanel); }

void InternetConnectionPanel::Initialize() {
  OrvaneSDKUIPanel::Initialize();
  NoInternetConnectionDetailsDefaultPanel* details = noInternetDefaultPanel.get();
  // Hidden first, so each early return below leaves the default details off; only the branch that
  // fills them turns them on again.
  if (details) details->gameObject().SetActive(false);

  OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance();
  if (!sdk || !sdk->ActiveTestGroupSettings().isInternetConnectionCheckEnabled) return;
  // Comes after the group check, so a missing reference is logged only for watched groups. It is
  // required even when a custom template is configured.
  if (!details) {
    engine::Log::Error("internetConnectionPanel or internetConnectionSettings is null");
    return;
  }
  const InternetConnectionSettings& settings = Settings::Instance().internetConnectionSettings;
  if (!settings.IsUsingCustomPrefab()) {
    details->Fill(settings);
    details->gameObject().SetActive(true);
    return;
  }
  if (settings.CustomInternetConnectionPanelPrefab().empty()) {
    engine::Log::Error(
        "You Intend to use CustomPrefab but CustomInternetConnectionPanelPrefab is not assigned in the "
        "InternetConnectionSettings");
    return;
  }
  engine::Result<engine::GameObject*> custom = engine::LoadTemplate(settings.CustomInternetConnectionPanelPrefab());
  if (!custom) return;  // logged by the loader
  engine::GameObject* copy = engine::Instantiate(**custom, &transform());
  // Activated explicitly, so the copy shows even if its template is stored inactive; it then goes
  // after the panel's other children.
  copy->SetActive(true);
  copy->transform().SetAsLastSibling();
}

}  // namespace Orvane
