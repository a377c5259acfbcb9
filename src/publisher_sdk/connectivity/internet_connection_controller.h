#pragma once

#include <optional>

#include "engine/core/callback_list.h"
#include "publisher_sdk/connectivity/connectivity_probe.h"
#include "publisher_sdk/orvane_singleton.h"
#include "publisher_sdk/sdk_modules.h"

namespace Orvane {

class OrvaneSDKBehaviour;

// Decides whether the device is online when asked, reports each change of the status once
// (attribution event and OnInternetConnectionStatusChanged) and so drives the no-internet
// screen. Only test groups with isInternetConnectionCheckEnabled are watched; the others are
// always online. Made on demand; survives scene loads.
class InternetConnectionController : public OrvaneSingleton<InternetConnectionController>,
                                     public IInternetConnectionController {
 public:
  static constexpr const char* RegainedEventName = "InternetConnection_Regained";
  static constexpr const char* PanelDisplayedEventName = "InternetConnection_PanelDisplayed";
  // IsInternetConnected asks the network again when its last answer is older than this: less
  // than the no-internet panel's one-second poll, so each poll sends one probe.
  static constexpr double kRefreshSeconds = 0.5;

  void Awake() override;
  void OnDestroy() override;

  // true = online.
  static inline engine::CallbackList<bool> OnInternetConnectionStatusChanged;

  // The last known reachability (refreshed in the background when stale); true for groups
  // that are not watched.
  bool IsInternetConnected() override;
  // Asks the network and reports the answer when it differs from the last one reported. For a
  // group that is not watched, reports online at once and tracks nothing.
  void CheckInternetConnection() override;
  void CheckInternetOnInitialization() override;

  const std::optional<bool>& lastKnownConnectionStatus() const { return _lastKnownConnectionStatus; }
  // A check is on the network; checks asked for meanwhile share its answer.
  bool checking() const { return probe_.probing(); }

 private:
  bool ReferenceCheck();
  bool IsCheckEnabled();
  void Report(bool online);

  static inline engine::Ref<OrvaneSDKBehaviour> _sdk;
  std::optional<bool> _lastKnownConnectionStatus;
  ConnectivityProbe probe_;
};

}  // namespace Orvane
