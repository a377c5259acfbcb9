#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "publisher_sdk/ads/ad_types.h"
#include "publisher_sdk/orvane_logger.h"
#include "publisher_sdk/tracking/basic_game_progression_action.h"
#include "publisher_sdk/tracking/level_duration_tracker.h"
#include "publisher_sdk/tracking/orvane_tracking_events.h"

namespace engine::vendors::justtrack {
class JustTrackSDKBehaviour;
}

namespace Orvane {

struct OrvaneJusttrackTestGroupSettings;

// Wraps the attribution SDK: starts it, asks for the test group and the user's attribution,
// measures the active time of a level and publishes every SDK event to it. A component of the
// SDK object, single for the run.
class OrvaneJustTrackManager : public engine::Component {
 public:
  static constexpr const char* DebugTag = "OrvaneJustTrackManager";
  static constexpr const char* AdEventLoaded = "s_ad_loaded";
  static constexpr const char* AdEventClosed = "s_ad_closed";
  static constexpr const char* AdEventFailedToShow = "s_ad_failedToShow";
  static constexpr const char* AdEventFailedToShowDueToSDKValidations = "s_ad_sdk_failedToShow";
  static constexpr const char* AdEventFailedToLoad = "s_ad_failedToLoad";
  static constexpr const char* AdEventRequestedToShow = "s_ad_request";
  static constexpr const char* AdTypeKey = "ad_type";
  static constexpr const char* ProviderNameKey = "provider_name";
  static constexpr const char* PlacementNameKey = "placement_name";
  static constexpr const char* AdNetworkKey = "ad_network";
  static constexpr const char* FailReasonKey = "fail_reason";

  void Awake() override;
  void OnDestroy() override;

  static OrvaneJustTrackManager* Instance() { return _instance.get(); }

  // Starts the attribution SDK when the settings hold its token.
  void Initialize();
  bool IsJustTrackTokenValid() const;
  // Calls back exactly once with the group: the reported one, else 1.
  void FetchTestGroupID(std::function<void(int)> callback);
  // Hands the ironSource app id of the SDK settings to the attribution SDK's own settings.
  void SetJustTrackIronSourceSettings(const OrvaneJusttrackTestGroupSettings& settings);
  // Calls back once: the data, or null when the service failed.
  void FetchUserAttributionData(std::function<void(const UserAttributionData*)> callback);

  void LogEvent(const std::string& name, const TrackingDimensions& dimensions, std::optional<double> durationMs);
  void LogMainGameProgressionEvent(BasicGameProgressionAction action, const OrvaneMainProgressionEvent* event);
  void LogCustomProgressionEvent(const OrvaneCustomProgressionEvent* event, std::optional<double> durationMs);
  void LogAdEvent(const AdEventInfo& info, bool isFailureDueToSDKValidation);
  void ForwardAdmobRevenueToJustTrack(const AdEventInfo* info);

  // The application went to the background (true) or came back (false).
  void OnApplicationPause(bool paused);

  LevelDurationTracker* levelDurationTracker() const { return _levelDurationTracker.get(); }

  std::function<void(bool)> OnInitialized;  // kept for callers; the SDK never raises it
  int ActiveTestGroupID = 1;

 private:
  static void Log(const std::string& message, AdLogType type = AdLogType::Debug);

  static inline engine::Ref<OrvaneJustTrackManager> _instance;
  engine::Ref<engine::vendors::justtrack::JustTrackSDKBehaviour> _justTrackSDKBehaviourInstance;
  std::unique_ptr<LevelDurationTracker> _levelDurationTracker;
};

}  // namespace Orvane
