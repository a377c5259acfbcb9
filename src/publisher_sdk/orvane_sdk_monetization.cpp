/*
 * Handles the game's ad, banner, Firebase and consent calls. A show request is logged, then passes
 * a series of checks: SDK object, no ad on screen, cooldown for interstitials, availability. The
 * first failed check ends it through onFailure; a request that passes hands both callbacks to the
 * ad manager. Event access returns the SDK's static lists or the Firebase manager's own handlers.
 */
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "publisher_sdk/orvane_sdk.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/settings.h"
#include "publisher_sdk/tracking/orvane_just_track_manager.h"

namespace Orvane {
namespace {

constexpr const char* kMonetizationTag = "OrvaneSDK";
constexpr const char* kAdOnScreenMessage = "There is an ad on the screen";
constexpr const char* kNotAvailable = "Ad is not available";
constexpr const char* kCooldownNotReady = "Cooldown is not ready yet";
constexpr const char* kNoSdk = "The SDK is not initialized yet";

void Fail(const AdErrorAction& onFailure, const AdError& error) {
  // The callback is optional; an empty one is skipped because calling it would throw.
  if (onFailure) onFailure(error);
}

// Without the SDK object nothing can show an ad: the request is refused, and its caller told.
AdError RefuseWithoutSdk(AdType type, const std::string& placement) {
  AdError error(kNoSdk, "", placement);
  engine::Log::Warn(std::string("OrvaneSDK: ") + AdTypeName(type) + " request at " + placement + " refused: " + kNoSdk);
  return error;
}

}  // namespace

// Points at the manager's own handler, not a copy, so it is null without a manager and must not be
// used after the manager is gone.
IFirebaseManager::TokenHandler* OrvaneSDK::Monetization::OnFirebaseTokenReceived() {
  IFirebaseManager* firebase = SdkModules::Firebase();
  return firebase ? &firebase->OnFirebaseTokenReceived() : nullptr;
}

IFirebaseManager::MessageHandler* OrvaneSDK::Monetization::OnFirebaseMessageReceived() {
  IFirebaseManager* firebase = SdkModules::Firebase();
  return firebase ? &firebase->OnFirebaseMessageReceived() : nullptr;
}

// These lists are static, so the game can subscribe before the SDK object exists. It has to for a
// group that is found during Awake.
engine::CallbackList<int>& OrvaneSDK::Monetization::OnTestGroupFound() { return OrvaneSDKBehaviour::OnTestGroupFound; }
engine::CallbackList<bool>& OrvaneSDK::Monetization::OnFirebaseInitialized() {
  return OrvaneSDKBehaviour::OnFirebaseInitialized;
}
engine::CallbackList<const RemoteConfigParameters*>& OrvaneSDK::Monetization::OnFirebaseRemoteConfigFetched() {
  return OrvaneSDKBehaviour::OnFirebaseRemoteConfigFetched;
}
engine::CallbackList<const std::string&>& OrvaneSDK::Monetization::OnFirebaseInstallationTokenReceived() {
  return OrvaneSDKBehaviour::OnFirebaseInstallationTokenReceived;
}

bool OrvaneSDK::Monetization::IsInterstitialAvailable() {
  OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance();
  return sdk && sdk->IsInterstitialAvailable();
}

bool OrvaneSDK::Monetization::IsRewardedVideoAvailable() {
  OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance();
  return sdk && sdk->IsRewardedVideoAvailable();
}

bool OrvaneSDK::Monetization::IsAppOpenAvailable() {
  OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance();
  return sdk && sdk->IsAppOpenAvailable();
}

std::string OrvaneSDK::Monetization::GetFirebaseInstallationToken() {
  IFirebaseManager* firebase = SdkModules::Firebase();
  return firebase ? firebase->GetFirebaseInstallationToken() : std::string();
}

void OrvaneSDK::Monetization::DisableBanners() {
  if (OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance()) sdk->DisableBanners();
}
void OrvaneSDK::Monetization::HideBanners() {
  if (OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance()) sdk->HideBanners();
}
void OrvaneSDK::Monetization::ShowBanners() {
  if (OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance()) sdk->ShowBanners();
}

bool OrvaneSDK::Monetization::IsInterstitialCooldownReady() {
  OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance();
  // No SDK object means not ready, the cautious answer for a caller that is about to show an ad.
  if (!sdk) return false;
  const double now = engine::Runtime::Current().time().unscaledTime();
  // With a last close at 100 and a cooldown of 30, 130 is still too early and 130.5 is ready.
  // Reading the settings here also resolves the group record if nothing has yet.
  return now > OrvaneSDKBehaviour::lastInterstitialShowTime + sdk->ActiveTestGroupSettings().interstitialCooldown;
}

void OrvaneSDK::Monetization::LogAdRequestEvent(AdType type, const std::string& placementName) {
  OrvaneJustTrackManager* tracker = OrvaneJustTrackManager::Instance();
  // Without a tracker the event is dropped, not queued.
  if (!tracker) return;
  AdEventInfo info(type, AdEvent::RequestedToShow);
  info.placementName = placementName;
  tracker->LogAdEvent(info, false);
}

void OrvaneSDK::Monetization::LogAdShowFailedEvent(AdType type, const std::string& placementName, const AdError& error) {
  OrvaneJustTrackManager* tracker = OrvaneJustTrackManager::Instance();
  if (!tracker) return;
  AdEventInfo info(type, AdEvent::FailedToShow);
  info.placementName = placementName;
  info.adError = error;
  tracker->LogAdEvent(info, true);
}

void OrvaneSDK::Monetization::ShowInterstitial(const std::string& placementName, Action onSuccess,
                                               AdErrorAction onFailure, bool ignoreInterval) {
  // Logged before the checks, so refused requests are counted as well.
  LogAdRequestEvent(AdType::Interstitial, placementName);
  OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance();
  if (!sdk) {
    // This refusal goes to the caller and the engine log only; no failed-to-show event is sent,
    // unlike the refusals below.
    Fail(onFailure, RefuseWithoutSdk(AdType::Interstitial, placementName));
    return;
  }
  if (sdk->IsShowingAd()) {
    const AdError error(kAdOnScreenMessage, "", placementName);
    // Here the caller is told before the event is logged; the cooldown branch does it the other
    // way round. A callback that starts another request therefore puts that request's events
    // first.
    Fail(onFailure, error);
    LogAdShowFailedEvent(AdType::Interstitial, placementName, error);
    return;
  }
  // Recorded only after the on-screen check, so a request refused because of a running ad does not
  // overwrite the stored placement. A cooldown refusal below still leaves its own placement here.
  OrvaneSDKBehaviour::activeInterstitialVideoPlacementName = placementName;
  // ignoreInterval lifts only the cooldown; the ad must still be available.
  if (!ignoreInterval && !IsInterstitialCooldownReady()) {
    const AdError error(kCooldownNotReady, "", placementName);
    LogAdShowFailedEvent(AdType::Interstitial, placementName, error);
    Fail(onFailure, error);
    return;
  }
  if (sdk->IsInterstitialAvailable()) {
    // Both callbacks are moved away, so nothing after this may use them. From here the ad manager
    // completes the request.
    sdk->ShowInterstitial(placementName, std::move(onSuccess), std::move(onFailure));
    return;
  }
  const AdError error(kNotAvailable, "", placementName);
  Fail(onFailure, error);
  LogAdShowFailedEvent(AdType::Interstitial, placementName, error);
  // Starts a load for a later request; this one has already failed and is not retried.
  sdk->LoadInterstitialAd();
}

// Follows the same path as ShowInterstitial but has no cooldown, and the placement is stored by
// the SDK object only when the ad is really requested.
void OrvaneSDK::Monetization::ShowRewardedVideo(const std::string& placementName, Action onSuccess,
                                                AdErrorAction onFailure) {
  LogAdRequestEvent(AdType::RewardedVideo, placementName);
  OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance();
  if (!sdk) {
    Fail(onFailure, RefuseWithoutSdk(AdType::RewardedVideo, placementName));
    return;
  }
  if (sdk->IsShowingAd()) {
    OrvaneSDKBehaviour::Log(kMonetizationTag, kAdOnScreenMessage);
    const AdError error(kAdOnScreenMessage, "", placementName);
    LogAdShowFailedEvent(AdType::RewardedVideo, placementName, error);
    Fail(onFailure, error);
    return;
  }
  if (sdk->IsRewardedVideoAvailable()) {
    // The callbacks now belong to the ad manager, so the return keeps the refusal below from using
    // a moved-from onFailure.
    sdk->ShowRewardedVideo(placementName, std::move(onSuccess), std::move(onFailure));
    return;
  }
  const AdError error(kNotAvailable, "", placementName);
  Fail(onFailure, error);
  LogAdShowFailedEvent(AdType::RewardedVideo, placementName, error);
  // As with interstitials, the load serves the next request.
  sdk->LoadRewardedVideoAd();
}

void OrvaneSDK::Monetization::ResetInterstitialTime() {
  // Restarts the interstitial cooldown from the present moment; without an SDK object nothing
  // changes.
  if (OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance()) sdk->ResetInterstitialTime();
}

void OrvaneSDK::Monetization::ReqeustCMP(std::function<void()> onCompleted) {
  OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance();
  if (!sdk) {
    // Completes at once, so a game that waits for the consent form before going on is not blocked.
    if (onCompleted) onCompleted();
    return;
  }
  sdk->ShowPrivacyOptionForm(std::move(onCompleted));
}

}  // namespace Orvane
