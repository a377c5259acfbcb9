/*
 * Translates ad events and AdMob revenue into calls on the attribution SDK. LogAdEvent chooses an
 * event name, gathers the dimensions, logs both as one line and publishes them.
 * ForwardAdmobRevenueToJustTrack turns a paid amount into an impression and, for rewarded,
 * interstitial and banner ads, into a revenue event as well.
 */
#include <cmath>

#include "engine/vendors/justtrack/just_track_sdk.h"
#include "publisher_sdk/tracking/orvane_just_track_manager.h"

namespace Orvane {

namespace jt = engine::vendors::justtrack;

namespace {

std::string AdEventNameFor(const AdEventInfo& info, bool isFailureDueToSDKValidation) {
  switch (info.adEvent) {
    case AdEvent::Loaded: return OrvaneJustTrackManager::AdEventLoaded;
    case AdEvent::FailedToLoad: return OrvaneJustTrackManager::AdEventFailedToLoad;
    case AdEvent::FailedToShow:
      // The validation flag matters only here; for the other events it is ignored.
      return isFailureDueToSDKValidation ? OrvaneJustTrackManager::AdEventFailedToShowDueToSDKValidations
                                         : OrvaneJustTrackManager::AdEventFailedToShow;
    case AdEvent::Closed: return OrvaneJustTrackManager::AdEventClosed;
    case AdEvent::RequestedToShow: return OrvaneJustTrackManager::AdEventRequestedToShow;
    default: return "";
  }
}

// The ad type is always present and comes first. The other dimensions are added only when they
// have text, so the service receives no blank values.
TrackingDimensions AdDimensions(const AdEventInfo& info) {
  TrackingDimensions dims{{OrvaneJustTrackManager::AdTypeKey, AdTypeName(info.adType)}};
  auto add = [&dims](const char* key, const std::string& value) {
    if (!value.empty()) dims.emplace_back(key, value);
  };
  add(OrvaneJustTrackManager::ProviderNameKey, info.providerName);
  add(OrvaneJustTrackManager::PlacementNameKey, info.placementName);
  if (info.ironsourceAdInfo) add(OrvaneJustTrackManager::AdNetworkKey, info.ironsourceAdInfo->adNetwork);
  if (info.adError) add(OrvaneJustTrackManager::FailReasonKey, info.adError->ErrorMessage());
  return dims;
}

std::string Describe(const std::string& name, const TrackingDimensions& dims) {
  if (dims.empty()) return "Published Event: " + name + " with no parameters.";
  std::string text = "Published Event: " + name + " with params: ";
  // The separator goes before each pair but the first, giving for example "ad_type: a,
  // provider_name: b".
  for (size_t i = 0; i < dims.size(); ++i) text += (i ? ", " : "") + dims[i].first + ": " + dims[i].second;
  return text + ".";
}

// The unit word of an ad type for impressions, and the name of its revenue event.
struct RevenueUnit {
  const char* unit;
  const char* eventName;
};
// A null eventName tells the caller that this type has no revenue event, so only the impression is
// forwarded.
RevenueUnit RevenueUnitOf(AdType type) {
  switch (type) {
    case AdType::RewardedVideo: return {"rewarded", "admob_rewarded_revenue"};
    case AdType::Interstitial: return {"interstitial", "admob_interstitial_revenue"};
    case AdType::Banner: return {"banner", "admob_banner_revenue"};
    default: return {"", nullptr};
  }
}

}  // namespace

void OrvaneJustTrackManager::LogAdEvent(const AdEventInfo& info, bool isFailureDueToSDKValidation) {
  const std::string name = AdEventNameFor(info, isFailureDueToSDKValidation);
  const TrackingDimensions dims = AdDimensions(info);
  Log(Describe(name, dims));
  jt::AppEvent event(name);
  for (const auto& [key, value] : dims) event.AddDimension(key, value);
  jt::JustTrackSDK::PublishEvent(event);
}

void OrvaneJustTrackManager::ForwardAdmobRevenueToJustTrack(const AdEventInfo* info) {
  // Without AdMob impression data there is no amount to report, and nothing is sent.
  if (!info || !info->admobImpressionData) return;
  // The amount comes in millionths of a currency unit: 1500000 micros become 1.5.
  const auto& paid = *info->admobImpressionData;
  // Single precision, as the attribution SDK takes revenue.
  const double revenue = static_cast<float>(static_cast<double>(paid.valueMicros) / 1000000.0);
  // App open ads are forwarded under a fixed placement name instead of info's, and return before
  // the revenue event.
  if (info->adType == AdType::AppOpen) {
    jt::JustTrackSDK::ForwardAdImpression({"app open", "Admob", "AppOpenAd", revenue, "USD"});
    return;
  }
  const RevenueUnit unit = RevenueUnitOf(info->adType);
  jt::JustTrackSDK::ForwardAdImpression({unit.unit, "Admob", info->placementName, revenue, "USD"});
  if (!unit.eventName) return;
  jt::AppEvent event(unit.eventName);
  event.AddDimension("currency_code", paid.currencyCode);
  // The amount travels as the event's count, with its currency as a dimension beside it.
  event.SetCount(revenue);
  jt::JustTrackSDK::PublishEvent(event);
}

}  // namespace Orvane
