/*
 * Answers connectivity questions in two ways over one shared probe. IsInternetConnected returns
 * the stored answer at once and refreshes it in the background, without notifying anyone;
 * CheckInternetConnection waits for the probe and passes its answer to Report, which notifies
 * listeners. Both first ask whether the active test group is watched.
 */
#include "publisher_sdk/connectivity/internet_connection_controller.h"

#include "engine/core/owned_callback.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/settings.h"
#include "publisher_sdk/tracking/orvane_just_track_manager.h"

namespace Orvane {
namespace {

const std::string& CheckAddress() { return Settings::Instance().internetConnectionSettings.connectivityCheckUrl; }

double NowSeconds() { return engine::Runtime::Current().time().unscaledTime(); }

}  // namespace

void InternetConnectionController::Awake() {
  OrvaneSingleton::Awake();
  // Checked after the base Awake, so an object already destroyed by then is not kept across scene
  // loads.
  if (!gameObject().destroyed() && !gameObject().transform().parent()) engine::DontDestroyOnLoad(&gameObject());
}

void InternetConnectionController::OnDestroy() { OnInternetConnectionStatusChanged.Clear(); }

bool InternetConnectionController::ReferenceCheck() {
  // Looked up again while the reference is empty, so the SDK object may appear later than this
  // controller.
  if (!_sdk) _sdk = OrvaneSDKBehaviour::Instance();
  if (!_sdk) engine::Log::Error("OrvaneSDKBehaviour Instance is null");
  return static_cast<bool>(_sdk);
}

// Without the SDK object no group is known, so nothing is watched.
bool InternetConnectionController::IsCheckEnabled() {
  return ReferenceCheck() && _sdk->ActiveTestGroupSettings().isInternetConnectionCheckEnabled;
}

bool InternetConnectionController::IsInternetConnected() {
  if (!IsCheckEnabled()) return true;
  // A negative time means no answer yet, so the first call probes. After an answer at 10.0, a call
  // at 10.3 sends nothing; one at 10.5 sends a probe but still returns the old answer.
  if (!probe_.probing() && (probe_.answeredAt() < 0 || NowSeconds() - probe_.answeredAt() >= kRefreshSeconds))
    probe_.Probe(CheckAddress(), nullptr);
  return probe_.reachable();
}

void InternetConnectionController::CheckInternetOnInitialization() {
  if (ReferenceCheck() && _sdk->ActiveTestGroupSettings().shouldCheckInternetOnInitialization) CheckInternetConnection();
}

void InternetConnectionController::CheckInternetConnection() {
  if (!IsCheckEnabled()) {
    // Bypasses Report, so listeners hear this on every call and the last known status stays
    // unchanged.
    OnInternetConnectionStatusChanged.Invoke(true);
    return;
  }
  probe_.Probe(CheckAddress(), engine::OwnedCallback(*this, [this](bool reachable) { Report(reachable); }));
}

void InternetConnectionController::Report(bool online) {
  // An empty optional equals neither value, so the first answer is always reported. Answers of
  // true, true, false report the first and the third.
  if (_lastKnownConnectionStatus == online) return;
  if (OrvaneJustTrackManager* tracker = OrvaneJustTrackManager::Instance())
    tracker->LogEvent(online ? RegainedEventName : PanelDisplayedEventName, {}, std::nullopt);
  else
    engine::Log::Warn("OrvaneSDK: no attribution manager; connectivity event not sent");
  // Stored before the listeners run, so they read the new status.
  _lastKnownConnectionStatus = online;
  OnInternetConnectionStatusChanged.Invoke(online);
}

}  // namespace Orvane
