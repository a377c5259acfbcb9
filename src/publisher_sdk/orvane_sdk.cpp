/*
 * Answers the game's general calls by looking up the SDK object, a module, the tracker or the
 * settings store on each call. Nothing is cached here, and a missing target gives a neutral answer
 * or no action, so the calls may come before start-up.
 */
#include "publisher_sdk/orvane_sdk.h"

#include "engine/storage/settings_store.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/settings.h"
#include "publisher_sdk/tracking/orvane_just_track_manager.h"

namespace Orvane {

int OrvaneSDK::ActiveTestGroupIndex() {
  OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance();
  return sdk ? sdk->ActiveTestGroupID : 0;
}

// Not a pure read: a first call before the group is known fixes the record for the id held then,
// until OnTestGroupIdFound replaces it.
OrvaneJusttrackTestGroupSettings* OrvaneSDK::ActiveTestGroupSettings() {
  OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance();
  return sdk ? &sdk->ActiveTestGroupSettings() : nullptr;
}

int OrvaneSDK::LastLevelStartIndexReceived() {
  return engine::SettingsStore::Instance().GetInt(kLastLevelStartIndexReceivedKey, 0);
}

void OrvaneSDK::SetLastLevelStartIndexReceived(int level) {
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  store.SetInt(kLastLevelStartIndexReceivedKey, level);
  store.Save();
}

engine::CallbackList<bool>* OrvaneSDK::InternetConnectionChecker::OnInternetConnectionStatusChanged() {
  // The slot is a callable that may be unset, so it is tested before it is called.
  auto& event = SdkModules::Get().onInternetConnectionStatusChanged;
  return event ? &event() : nullptr;
}

bool OrvaneSDK::InternetConnectionChecker::IsInternetConnected() {
  IInternetConnectionController* controller = SdkModules::InternetConnectionController();
  // Without a controller the answer is true, so a build that cannot check is not treated as
  // offline.
  return controller ? controller->IsInternetConnected() : true;
}

void OrvaneSDK::InternetConnectionChecker::CheckInternetConnection() {
  if (IInternetConnectionController* controller = SdkModules::InternetConnectionController())
    controller->CheckInternetConnection();
}

bool OrvaneSDK::Feedback::IsCooldownReady() {
  if (!Settings::Instance().isTellixFeedbackEnabled) return false;
  IFeedbackController* controller = SdkModules::FeedbackController();
  return controller && controller->IsCooldownReady();
}

void OrvaneSDK::Feedback::DisplayFeedbackPanel(const std::string& levelNumber) {
  // Checked again here, so a caller that skipped IsCooldownReady cannot open the panel early.
  if (!IsCooldownReady()) return;
  if (IFeedbackController* controller = SdkModules::FeedbackController()) controller->OpenFeedbackPanel(levelNumber);
}

namespace {
// The click is logged before the URL is checked, so it counts even when OpenURL refuses the link.
// A missing tracker does not stop the link from opening.
void OpenComplianceLink(const char* eventName, const std::string& url) {
  if (OrvaneJustTrackManager* tracker = OrvaneJustTrackManager::Instance()) tracker->LogEvent(eventName, {}, std::nullopt);
  if (OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance()) sdk->OpenURL(url);
}
}  // namespace

void OrvaneSDK::Compliance::OpenPrivacyPolicyURL() {
  OpenComplianceLink("PrivacyPolicyLink_Clicked", Settings::Instance().privacyPolicyUrl);
}

void OrvaneSDK::Compliance::OpenTermsOfServiceURL() {
  OpenComplianceLink("TOSLink_Clicked", Settings::Instance().termsOfServiceUrl);
}

std::string OrvaneSDK::Session::GetSessionId() {
  OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance();
  return sdk ? sdk->GetSessionId() : std::string();
}

}  // namespace Orvane
