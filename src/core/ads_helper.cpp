/*
 * Wraps the SDK's ad calls so that each request is bracketed by OnAdStart and OnAdStop. A request
 * fires OnAdStart, goes to the SDK with both callbacks wrapped by ThenStop, and whichever callback
 * the SDK runs ends with OnAdStop. The shorter forms build on the longer ones: the bool
 * interstitial adds an immediate answer, and the rewarded trigger adds the analytics event.
 */
#include "core/ads_helper.h"

#include <memory>

#include "core/analytics_helper.h"
#include "publisher_sdk/orvane_sdk.h"

namespace Pelko::Runtime {
namespace {

constexpr const char* kDefaultPlacement = "Default";

// Each callback runs the caller's part first, then tells the listeners the ad is over.
Orvane::Action ThenStop(AdsHelper::Action callback) {
  // The callback is tested first because calling an empty std::function throws, and the throw
  // would skip OnAdStop.
  return [callback = std::move(callback)] {
    if (callback) callback();
    AdsHelper::OnAdStop.Invoke();
  };
}

Orvane::AdErrorAction ThenStop(AdsHelper::ErrorAction callback) {
  return [callback = std::move(callback)](const Orvane::AdError& error) {
    if (callback) callback(error);
    AdsHelper::OnAdStop.Invoke();
  };
}

}  // namespace

// A request refused during the call (cooldown, nothing loaded, an ad on screen) answers false,
// so nobody counts an ad that was never shown.
bool AdsHelper::ShowInterstitial(Action onShown) {
  // Both flags live on the heap because the SDK may keep the failure callback after this function
  // has returned. A failure during the call finds pending still true and sets refused; a later one
  // finds it false and changes nothing, since the answer has already been given.
  auto refused = std::make_shared<bool>(false);
  auto pending = std::make_shared<bool>(true);
  ShowInterstitial(kDefaultPlacement, std::move(onShown), [refused, pending](const Orvane::AdError&) {
    if (*pending) *refused = true;
  });
  *pending = false;
  return !*refused;
}

void AdsHelper::ShowInterstitial(const std::string& placementName, Action successCallback,
                                 ErrorAction failureCallback) {
  // Must come before the SDK call: a refusal inside that call fires OnAdStop at once, and
  // listeners would otherwise see the stop before the start.
  OnAdStart.Invoke();
  Orvane::OrvaneSDK::Monetization::ShowInterstitial(placementName, ThenStop(std::move(successCallback)),
                                                    ThenStop(std::move(failureCallback)), false);
}

bool AdsHelper::IsInterstitialReady() { return Orvane::OrvaneSDK::Monetization::IsInterstitialAvailable(); }

void AdsHelper::ShowRewardedVideo(const std::string& placementName, Action successCallback,
                                  ErrorAction failureCallback) {
  OnAdStart.Invoke();
  Orvane::OrvaneSDK::Monetization::ShowRewardedVideo(placementName, ThenStop(std::move(successCallback)),
                                                     ThenStop(std::move(failureCallback)));
}

void AdsHelper::TriggerRewardedAd(const std::string& placement, Action onFinishCallback, Action onFail) {
  ShowRewardedVideo(
      placement,
      [placement, onFinishCallback = std::move(onFinishCallback)] {
        // Sent before the caller's callback, so the event carries the level as it stood when the
        // video ended even if that callback advances it.
        AnalyticsHelper::SendRewardedEvent(placement);
        if (onFinishCallback) onFinishCallback();
      },
      [onFail = std::move(onFail)](const Orvane::AdError&) {
        if (onFail) onFail();
      });
}

bool AdsHelper::IsRewardedAdReady() { return Orvane::OrvaneSDK::Monetization::IsRewardedVideoAvailable(); }

}  // namespace Pelko::Runtime
