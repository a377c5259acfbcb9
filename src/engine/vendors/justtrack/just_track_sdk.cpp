/*
 * Answers attribution and test group requests from vendor settings. Each request reads its reply
 * kind and values when called, fixes the answer then, and queues it through VendorDeliveries, so
 * callbacks run from the delivery pass and not inside the call. One live component, held in a
 * shared slot, decides whether the SDK counts as initialised, and GetTestGroupId checks that slot.
 * Events need neither the slot nor the queue and go straight to the event log.
 */
#include "engine/vendors/justtrack/just_track_sdk.h"

#include <stdexcept>

#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/network.h"
#include "engine/vendors/event_log.h"
#include "engine/vendors/vendor_config.h"
#include "engine/vendors/vendor_deliveries.h"

namespace engine::vendors::justtrack {
namespace {

constexpr const char* kNoConnection = "no network connection";

Ref<JustTrackSDKBehaviour>& Live() {
  static Ref<JustTrackSDKBehaviour> live;
  return live;
}

// An empty setting and a missing one both become nullopt, so "" marks a part as unknown.
std::optional<std::string> Part(const char* path) {
  std::string value = VendorConfig::Instance().String(path, "");
  return value.empty() ? std::nullopt : std::optional<std::string>(std::move(value));
}

// A latency outside 0 to one day falls back to 0, so a bad setting gives a prompt answer.
double Latency(const char* path) { return VendorConfig::Instance().Seconds(path, 0); }

}  // namespace

void JustTrackSDKBehaviour::Awake() {
  // The first component to wake keeps the slot; a second one neither replaces it nor takes over
  // once the first is gone.
  if (!Live()) Live() = this;
}

void JustTrackSDKBehaviour::OnDestroy() {
  // Only the holder empties the slot, so destroying a duplicate leaves the SDK initialised.
  if (Live().get() == this) Live() = nullptr;
}

JustTrackSDKBehaviour* JustTrackSDKBehaviour::Instance() { return Live().get(); }

void JustTrackSDKBehaviour::GetAttribution(std::function<void(const AttributionResponse&)> onSuccess,
                                           std::function<void(const std::string&)> onFailure) {
  const VendorConfig& config = VendorConfig::Instance();
  // Forced offline outranks the configured reply, so even "exception" turns into a delivered
  // failure.
  const std::string reply = Network::forcedOffline() ? "offline" : config.String("justtrack.attribution.reply", "data");
  // Thrown before anything is queued, so neither callback runs for this request.
  if (reply == "exception") throw std::runtime_error(config.String("justtrack.attribution.error", "attribution failed"));
  if (reply == "error" || reply == "offline") {
    VendorDeliveries::After(Latency("justtrack.attribution.latencySeconds"),
                            [onFailure, error = reply == "offline" ? std::string(kNoConnection)
                                                                   : config.String("justtrack.attribution.error",
                                                                                   "attribution failed")] {
                              // Invoking an empty std::function throws, so a caller that passed no
                              // callback is skipped here.
                              if (onFailure) onFailure(error);
                            });
    return;
  }
  // Every reply not handled above takes the success path, whether or not it is spelt "data".
  AttributionResponse response;
  response.userId = config.String("justtrack.attribution.userId", "");
  if (response.userId.empty()) response.userId = "jt_" + Device::uniqueId();
  response.partnerName = Part("justtrack.attribution.partner");
  response.channelName = Part("justtrack.attribution.channel");
  response.campaignName = Part("justtrack.attribution.campaign");
  response.sourceBundleId = config.String("justtrack.attribution.sourceBundleId", "");
  // Stamped at the request, not the delivery: with a latency of 2 seconds it is already 2 seconds
  // old on arrival.
  response.createdAt = Clock::Current().UtcNow();
  VendorDeliveries::After(Latency("justtrack.attribution.latencySeconds"), [onSuccess, response] {
    if (onSuccess) onSuccess(response);
  });
}

void JustTrackSDK::GetTestGroupId(std::function<void(std::optional<int>)> onSuccess,
                                  std::function<void(const std::string&)> onFailure) {
  const VendorConfig& config = VendorConfig::Instance();
  const double latency = Latency("justtrack.testGroup.latencySeconds");
  const std::string reply = Network::forcedOffline() ? "offline" : config.String("justtrack.testGroup.reply", "value");
  // The missing component is tested first, here and in the error text, so it is the reported
  // reason even when offline. The failure still waits out the latency.
  if (!JustTrackSDKBehaviour::Instance() || reply == "error" || reply == "offline") {
    const std::string error = !JustTrackSDKBehaviour::Instance() ? "the justtrack SDK is not initialized"
                              : reply == "offline"               ? kNoConnection
                                                                 : config.String("justtrack.testGroup.error", "test group unavailable");
    VendorDeliveries::After(latency, [onFailure, error] {
      if (onFailure) onFailure(error);
    });
    return;
  }
  std::optional<int> id;
  // "value" without a usable number gives id 1. An unrecognised reply is a success without an id,
  // as for "none".
  if (reply == "value") id = config.Int("justtrack.testGroup.value", 1);
  else if (reply != "none") Log::Warn("justtrack stand-in: testGroup.reply '" + reply + "' is not value, none or error; answering none");
  VendorDeliveries::After(latency, [onSuccess, id] {
    if (onSuccess) onSuccess(id);
  });
}

void JustTrackSDK::PublishEvent(const AppEvent& event) {
  EventLog::Write(EventSink::Attribution, event.name(), event.Params());
}

void JustTrackSDK::PublishEvent(const ProgressionEvent& event) {
  EventLog::Write(EventSink::Attribution, event.name(), event.Params());
}

void JustTrackSDK::ForwardAdImpression(const AdImpression& impression) {
  EventLog::Write(EventSink::Attribution, "ad_impression",
                  {{"ad_unit", impression.unit},
                   {"network", impression.network},
                   {"placement", impression.placement},
                   {"revenue", impression.revenue},
                   {"currency", impression.currency}});
}

}  // namespace engine::vendors::justtrack
