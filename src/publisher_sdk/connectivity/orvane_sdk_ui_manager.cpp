/*
 * Runs the SDK overlay: it hides its panels at start, then shows or hides them as the connectivity
 * and feedback controllers report changes. Awake claims the single instance, initialises the
 * listed panels and only then subscribes, so no event is passed to a panel before its setup.
 * Showing a panel also raises the whole canvas, while hiding one leaves the order as it is.
 */
#include "publisher_sdk/connectivity/orvane_sdk_ui_manager.h"

#include <utility>

#include "engine/assets/field_visitor.h"
#include "engine/scene/game_object.h"
#include "publisher_sdk/connectivity/internet_connection_controller.h"
#include "publisher_sdk/connectivity/internet_connection_panel.h"
#include "publisher_sdk/feedback/feedback_report_controller.h"
#include "publisher_sdk/feedback/feedback_report_panel.h"

namespace Orvane {

void OrvaneSDKUIManager::Log(const std::string& message, AdLogType type) { OrvaneLogger::Log(DebugTag, message, type); }

void OrvaneSDKUIManager::Reflect(engine::FieldVisitor& v) { v.Field("orvaneSdkUiPanels", orvaneSdkUiPanels); }

void OrvaneSDKUIManager::Awake() {
  // A second overlay removes itself and returns before subscribing, so events are not handled
  // twice.
  if (_instance && _instance.get() != this) {
    engine::Log::Warn("OrvaneSDKUIManager: an overlay exists already; destroying " + gameObject().name());
    engine::Destroy(&gameObject());
    return;
  }
  _instance = this;
  _orvaneSDKUiCanvas = GetComponent<engine::Canvas>();
  if (!_orvaneSDKUiCanvas) {
    Log("The SDK overlay needs a Canvas on its own object (" + gameObject().name() + ")", AdLogType::Error);
    return;
  }
  if (orvaneSdkUiPanels.empty()) {
    Log("OrvaneSDKUIPanels List is Null, Pls assign the UI Panel(s)", AdLogType::Warn);
    return;
  }
  for (const auto& slot : orvaneSdkUiPanels) {
    // An empty slot is reported and skipped; the remaining panels still get initialised.
    if (OrvaneSDKUIPanel* panel = slot.get())
      panel->Initialize();
    else
      Log("OrvaneSDKUIPanels List has empty slots", AdLogType::Warn);
  }
  InternetConnectionController::OnInternetConnectionStatusChanged.Add(
      *this, [this](bool online) { OnInternetConnectionStatusChanged(online); });
  FeedbackReportController::SetFeedbackReportPanelActive.Add(*this, [this](bool active) { OnFeedbackPanelRequested(active); });
  if (!gameObject().transform().parent()) engine::DontDestroyOnLoad(&gameObject());
}

void OrvaneSDKUIManager::OnDestroy() {
  if (_instance.get() == this) _instance = {};
}

void OrvaneSDKUIManager::OnInternetConnectionStatusChanged(bool online) {
  // The panel's state is the reverse of the connection: online true hides it.
  SetPanelActive<InternetConnectionPanel>(!online);
  if (!online) BringToTop();
}

void OrvaneSDKUIManager::OnFeedbackPanelRequested(bool active) {
  SetPanelActive<FeedbackReportPanel>(active);
  if (active) BringToTop();
}

void OrvaneSDKUIManager::BringToTop() {
  // Repeated on each showing, since siblings added later would otherwise come after the overlay.
  transform().SetAsLastSibling();
  if (engine::Canvas* c = _orvaneSDKUiCanvas.get()) c->sortingOrder = CanvasSortingOrder;
  Log("Setting OrvaneSDKUiCanvas On top of UI");
}

}  // namespace Orvane
