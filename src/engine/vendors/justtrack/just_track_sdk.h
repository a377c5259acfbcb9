#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/time/clock.h"
#include "engine/vendors/justtrack/just_track_events.h"

namespace engine::vendors::justtrack {

// The backend's answer about where the user came from; parts it does not know are empty.
struct AttributionResponse {
  std::string userId;
  std::optional<std::string> partnerName;
  std::optional<std::string> channelName;
  std::optional<std::string> campaignName;
  std::string sourceBundleId;
  TimePoint createdAt;
};

// The attribution SDK's scene component: while one lives, the SDK is initialised and its backend
// answers. Answers come from the vendor settings ("justtrack.*", see assets/vendors/justtrack.json)
// after their latency, on the main thread.
class JustTrackSDKBehaviour : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  static JustTrackSDKBehaviour* Instance();

  // "justtrack.attribution.reply": "data" answers onSuccess, "error" answers onFailure with
  // "justtrack.attribution.error", and "exception" throws std::runtime_error from this call.
  void GetAttribution(std::function<void(const AttributionResponse&)> onSuccess,
                      std::function<void(const std::string& error)> onFailure);
};

// The SDK's static calls.
class JustTrackSDK {
 public:
  // "justtrack.testGroup.reply": "value" (the id in "justtrack.testGroup.value"), "none" (success
  // without an id) or "error". Without an initialised SDK the call fails.
  static void GetTestGroupId(std::function<void(std::optional<int> id)> onSuccess,
                             std::function<void(const std::string& error)> onFailure);

  // Each goes to events.jsonl (sink "attribution"), initialised or not.
  static void PublishEvent(const AppEvent& event);
  static void PublishEvent(const ProgressionEvent& event);
  static void ForwardAdImpression(const AdImpression& impression);
};

}  // namespace engine::vendors::justtrack
