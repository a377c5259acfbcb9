/*
 * Drives the continue button shown while the device is offline. At most about once a second an
 * update copies the controller's connection state into the button, and a press asks the controller
 * for a new check. The default panel adds button colours and takes its texts through Fill.
 */
#include "publisher_sdk/connectivity/no_internet_detail_panels.h"

#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "publisher_sdk/connectivity/internet_connection_controller.h"
#include "publisher_sdk/settings.h"

namespace Orvane {

void NoInternetDetailBaseClass::Reflect(engine::FieldVisitor& v) { v.Field("continueButton", continueButton); }

void NoInternetDetailBaseClass::Start() {
  if (!continueButton) {
    engine::Log::Error("Pls Assign the Continue button");
    return;
  }
  continueButton->onClick.AddListener(*this, [this] { OnContinueClicked(); });
}

void NoInternetDetailBaseClass::Update() {
  const double now = engine::Runtime::Current().time().realtimeSinceStartup();
  // The tolerance lets a frame that lands a hair short of the full second still count, instead of
  // slipping the poll to the next frame.
  if (now - _lastCheckTime < RepeatRateInterval - engine::Time::kTolerance) return;
  _lastCheckTime = now;
  if (continueButton) continueButton->interactable = InternetConnectionController::Instance()->IsInternetConnected();
}

void NoInternetDetailBaseClass::OnContinueClicked() { InternetConnectionController::Instance()->CheckInternetConnection(); }

void NoInternetConnectionDetailsDefaultPanel::Reflect(engine::FieldVisitor& v) {
  NoInternetDetailBaseClass::Reflect(v);
  v.Field("titleText", titleText);
  v.Field("descriptionText", descriptionText);
}

void NoInternetConnectionDetailsDefaultPanel::Start() {
  NoInternetDetailBaseClass::Start();
  // The base has already logged a missing button, so this only avoids touching a null one.
  if (!continueButton) return;
  continueButton->normalColor = kInteractableButtonColor;
  continueButton->disabledColor = kUnInteractableButtonColor;
}

void NoInternetConnectionDetailsDefaultPanel::Fill(const InternetConnectionSettings& settings) {
  // An empty setting leaves the text authored in the template.
  if (titleText && !settings.InternetConnectionPanelTitle().empty()) titleText->text = settings.InternetConnectionPanelTitle();
  if (descriptionText && !settings.InternetConnectionPanelDescription().empty())
    descriptionText->text = settings.InternetConnectionPanelDescription();
}

}  // namespace Orvane
