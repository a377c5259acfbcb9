/*
 * Serves banners, interstitials and rewarded videos from ironSource, started through JustTrack,
 * and turns the agent's events into the events and results of AdProviderBase. Init subscribes the
 * handlers first and then starts the network; once it is up, OnIronSourceInitialized loads the
 * enabled types. ShowType remembers the placement name of a full-screen ad, and the closed and
 * show-failed handlers report the outcome under it. For rewarded videos, hasEarnedReward carries
 * the reward from its own event to the close, and shouldLoadNewRewardedVideoAd holds back a second
 * load.
 */
#include "publisher_sdk/ads/ironsource_ad_provider.h"

#include <utility>

#include "engine/core/owned_callback.h"
#include "engine/platform/application_pause.h"
#include "engine/vendors/ironsource/ad_quality.h"
#include "engine/vendors/ironsource/iron_source.h"
#include "engine/vendors/justtrack/just_track_iron_source.h"
#include "publisher_sdk/settings.h"

namespace Orvane {
namespace ironsource = engine::vendors::ironsource;
using engine::vendors::justtrack::JustTrackIronSource;

namespace {

// Subscribes fn for as long as the owner lives, and returns what removes it earlier.
template <class List, class Fn>
std::function<void()> Subscribe(List& list, const engine::Object& owner, Fn fn) {
  // The returned function holds the list by reference and the id by value, so the list must still
  // exist when it is called.
  const uint64_t id = list.Add(owner, std::move(fn));
  return [&list, id] { list.Remove(id); };
}

}  // namespace

void IronsourceAdProvider::Awake() {
  engine::ApplicationPause::Current().changed.Add(*this, [this](bool paused) { OnApplicationPause(paused); });
}

void IronsourceAdProvider::OnApplicationPause(bool paused) {
  // A pause can come before ironSource has started, so it is passed on only when JustTrack reports
  // the network as initialized.
  if (JustTrackIronSource::IsIronSourceInitialized()) ironsource::IronSource::Agent()->OnApplicationPause(paused);
}

bool IronsourceAdProvider::IsAdAvailable(AdType type) const {
  const ironsource::IronSource* agent = ironsource::IronSource::Agent();
  // _isInitialized is raised in the handler of the agent's own completion event, not in
  // OnIronSourceInitialized, so it depends on the handlers that Init registers.
  if (!agent || !_isInitialized) return false;
  switch (type) {
    case AdType::Banner: return _isBannerEnabled;
    case AdType::Interstitial: return _isInterstitialEnabled && agent->IsInterstitialReady();
    case AdType::RewardedVideo: return _isRewardedVideoEnabled && agent->IsRewardedVideoAvailable();
    case AdType::AppOpen: return _isAppOpenEnabled;  // the network has no app-open ads
    default: return false;
  }
}

void IronsourceAdProvider::Init(bool isAdQualitySDKEnabled) {
  const std::string appKey = Settings::Instance().ironsourceSettings.AppIdAndroid;
  Log("Initializing ...");  // the app key stays out of the log
  if (initializationRequested) {
    Log("There is an ongoing initialization request");
    return;
  }
  ironsource::IronSource& agent = *ironsource::IronSource::Agent();
  // The agent fetches rewarded videos by itself unless told otherwise. With the type disabled,
  // manual mode stops that, and LoadRewardedVideo returns early as well, so none is requested. The
  // mode must be set before the network starts below.
  if (!_isRewardedVideoEnabled) {
    Log("Disabling rewarded video ad auto-loading");
    agent.SetManualLoadRewardedVideo(true);
  }
  // Removing first keeps a handler from being subscribed twice, which would report its event
  // twice. Both steps come before the network starts, so that its completion event finds a
  // listener.
  RemoveEventHandlers();
  RegisterEventHandlers();

  JustTrackIronSource::InitializeIronSource();
  initializationRequested = true;
  JustTrackIronSource::OnIronSourceInitialized(engine::OwnedCallback(*this, [this] { OnIronSourceInitialized(); }));

  // Ad Quality is optional and separate from the ads. The network has already been told to start
  // by this point, so returning here, or on an empty key below, does not hold the ads up.
  if (!isAdQualitySDKEnabled) return;
  Log("Initializing Ad Quality SDK");
  if (appKey.empty()) return;
  ironsource::IronSourceAdQuality::Initialize(appKey);
  JustTrackIronSource::OnTrackingAuthorization([](bool authorized) {
    ironsource::IronSourceAdQuality::SetUserConsent(authorized);
  });
}

void IronsourceAdProvider::OnIronSourceInitialized() {
  Log("Initialized");
  ironsource::IronSource::Agent()->ShouldTrackNetworkState(true);
  // LoadAd turns requests away while initialization runs, so these loads also cover the enabled
  // types that were asked for in the meantime.
  if (_isBannerEnabled) LoadBanner();
  if (_isInterstitialEnabled) LoadInterstitial();
  if (_isRewardedVideoEnabled) LoadRewardedVideo();
}

void IronsourceAdProvider::RegisterEventHandlers() {
  ironsource::IronSource& agent = *ironsource::IronSource::Agent();
  // Bound to the provider: none runs once it is destroyed.
  auto on = [this](auto& list, auto member) {
    // Wraps a member function so that the event's arguments are passed straight to it. The inner
    // lambda copies this and member, so it stays valid after the local helper is gone.
    return Subscribe(list, *this, [this, member](auto&&... args) { (this->*member)(args...); });
  };
  auto& rewarded = agent.rewardedVideoEvents;
  auto& interstitial = agent.interstitialEvents;
  // The assignment replaces the previous removal functions without calling them, so
  // RemoveEventHandlers has to run first or the old subscriptions could no longer be removed
  // through them.
  handlerRemovals_ = {
      Subscribe(agent.events.onSdkInitializationCompletedEvent, *this, [this] { _isInitialized = true; }),
      on(agent.events.onImpressionDataReadyEvent, &IronsourceAdProvider::OnImpressionDataReady),
      on(agent.bannerEvents.onAdLoadedEvent, &IronsourceAdProvider::OnBannerLoaded),
      Subscribe(agent.bannerEvents.onAdLoadFailedEvent, *this, [this](const IronSourceError&) { OnBannerLoadFailed(); }),
      Subscribe(agent.bannerEvents.onAdClickedEvent, *this,
                [this](const AdInfo& info) { Report(AdType::Banner, AdEvent::Clicked, &info); }),
      Subscribe(interstitial.onAdReadyEvent, *this,
                [this](const AdInfo& info) {
                  Log("Interstitial ad loaded");
                  Report(AdType::Interstitial, AdEvent::Loaded, &info);
                }),
      on(interstitial.onAdLoadFailedEvent, &IronsourceAdProvider::OnInterstitialLoadFailed),
      on(interstitial.onAdShowFailedEvent, &IronsourceAdProvider::OnInterstitialShowFailed),
      on(interstitial.onAdClosedEvent, &IronsourceAdProvider::OnInterstitialClosed),
      on(rewarded.onAdAvailableEvent, &IronsourceAdProvider::OnRewardedAvailable),
      on(rewarded.onAdUnavailableEvent, &IronsourceAdProvider::OnRewardedUnavailable),
      Subscribe(rewarded.onAdRewardedEvent, *this,
                [this](const ironsource::IronSourcePlacement&, const AdInfo& info) {
                  // Noted for OnRewardedClosed, which decides between success and failure. The
                  // Rewarded event itself does not complete the show.
                  hasEarnedReward = true;
                  Report(AdType::RewardedVideo, AdEvent::Rewarded, &info);
                }),
      on(rewarded.onAdShowFailedEvent, &IronsourceAdProvider::OnRewardedShowFailed),
      on(rewarded.onAdClosedEvent, &IronsourceAdProvider::OnRewardedClosed),
  };
}

void IronsourceAdProvider::RemoveEventHandlers() {
  // Removals name the agent's lists; the agent lives as long as the runtime.
  if (!ironsource::IronSource::Agent()) return;
  // The exchange empties the member before the removals run, so a second call finds nothing to
  // remove.
  for (auto& remove : std::exchange(handlerRemovals_, {})) remove();
}

void IronsourceAdProvider::LoadAd(AdType type) {
  // LevelPlay refuses loads until it has started; its start loads every enabled type anyway.
  if (initializationRequested && !JustTrackIronSource::IsIronSourceInitialized()) {
    Log("Initialization is still running; the ad loads once it completes");
    return;
  }
  switch (type) {
    case AdType::Banner: return LoadBanner();
    case AdType::Interstitial: return LoadInterstitial();
    case AdType::RewardedVideo: return LoadRewardedVideo();
    default: return;
  }
}

void IronsourceAdProvider::LoadBanner() {
  if (!_isBannerEnabled) return;
  ironsource::IronSource& agent = *ironsource::IronSource::Agent();
  ironsource::IronSourceBannerSize size = ironsource::IronSourceBannerSize::BANNER();
  size.SetAdaptive(true);
  // The adaptive size needs a container: the full device width and the greatest height the network
  // allows for that same width, so the two match.
  const float width = agent.GetDeviceScreenWidth();
  size.SetBannerContainerParams({width, agent.GetMaximalAdaptiveHeight(width)});
  Log("Loading banner ad...");
  agent.LoadBanner(size, ironsource::IronSourceBannerPosition::BOTTOM);
  agent.DisplayBanner();
}

void IronsourceAdProvider::LoadInterstitial() {
  if (!_isInterstitialEnabled) return;
  Log("Loading interstitial ad...");
  ironsource::IronSource::Agent()->LoadInterstitial();
}

void IronsourceAdProvider::LoadRewardedVideo() {
  if (!_isRewardedVideoEnabled) return;
  // The flag is false from a request, or from an ad becoming available, until a show is requested,
  // the ad closes or fails to show, or the network reports none available. A call in between would
  // ask for an ad that is already coming or ready.
  if (!shouldLoadNewRewardedVideoAd) {
    Log("There is an ongoing load request for rewarded videos");
    return;
  }
  shouldLoadNewRewardedVideoAd = false;
  Log("Loading rewarded video ad...");
  ironsource::IronSource::Agent()->LoadRewardedVideo();
}

void IronsourceAdProvider::ShowType(AdType type, const std::string& placementName) {
  ironsource::IronSource& agent = *ironsource::IronSource::Agent();
  switch (type) {
    case AdType::Banner:
      if (!_isBannerEnabled) return;
      Log("Showing banner ad...");
      agent.DisplayBanner();
      return;
    case AdType::Interstitial:
      if (!_isInterstitialEnabled) return;
      lastRequestedInterstitialPlacementName = placementName;
      Log("Showing interstitial ad...");
      agent.ShowInterstitial(placementName);
      return;
    case AdType::RewardedVideo:
      if (!_isRewardedVideoEnabled) return;
      Log("Showing rewarded video ad...");
      lastRequestedRewardedVideoPlacementName = placementName;
      // A reward left from an earlier video must not count for this one. The load flag goes up
      // here as well, since the ready ad is now being used.
      hasEarnedReward = false;
      shouldLoadNewRewardedVideoAd = true;
      agent.ShowRewardedVideo(placementName);
      return;
    default: return;
  }
}

void IronsourceAdProvider::Report(AdType type, AdEvent event, const AdInfo* adInfo, const std::string& placementName,
                                  std::optional<AdError> error) {
  // adInfo is null for events that come without ad data, such as load failures, and the field then
  // keeps its default. The qualified call at the end picks the base overload that takes a finished
  // AdEventInfo.
  AdEventInfo info(type, event);
  info.placementName = placementName;
  info.adError = std::move(error);
  if (adInfo) info.ironsourceAdInfo = *adInfo;
  AdProviderBase::Report(std::move(info));
}

void IronsourceAdProvider::OnImpressionDataReady(const ironsource::ImpressionData& data) {
  Log("New impression data received");
  AdEventInfo info(AdType::None, AdEvent::Paid);  // the network does not say which type
  info.ironsourceImpressionData = data;
  AdProviderBase::Report(std::move(info));
}

void IronsourceAdProvider::OnBannerLoaded(const AdInfo& info) {
  Log("Banner ad loaded");
  SetBannerSpace(true);
  Report(AdType::Banner, AdEvent::Loaded, &info);
}

void IronsourceAdProvider::OnBannerLoadFailed() {
  Log("Failed to load banner ad", AdLogType::Error);
  SetBannerSpace(false);
  Report(AdType::Banner, AdEvent::FailedToLoad, nullptr);
}

void IronsourceAdProvider::OnInterstitialLoadFailed(const IronSourceError& error) {
  Log("Failed to load interstitial ad", AdLogType::Error);
  Report(AdType::Interstitial, AdEvent::FailedToLoad, nullptr, "",
         AdError(error.getDescription(), ProviderName, lastRequestedInterstitialPlacementName));
}

void IronsourceAdProvider::OnInterstitialShowFailed(const IronSourceError& e, const AdInfo& info) {
  const AdError error(e.getDescription(), ProviderName, lastRequestedInterstitialPlacementName);
  Log("Failed to load interstitial ad", AdLogType::Error);
  FailShow(AdType::Interstitial, error);
  Report(AdType::Interstitial, AdEvent::FailedToShow, &info, lastRequestedInterstitialPlacementName, error);
}

void IronsourceAdProvider::OnInterstitialClosed(const AdInfo& info) {
  CallSuccess(AdType::Interstitial);
  Log("Interstitial closed");
  Report(AdType::Interstitial, AdEvent::Closed, &info, lastRequestedInterstitialPlacementName);
}

void IronsourceAdProvider::OnRewardedAvailable(const AdInfo& info) {
  // The agent can also fetch an ad by itself, without LoadRewardedVideo having lowered the flag.
  // Lowering it here stops a needless load on top of a ready ad.
  shouldLoadNewRewardedVideoAd = false;
  Log("Rewarded video ad loaded");
  Report(AdType::RewardedVideo, AdEvent::Loaded, &info);
}

void IronsourceAdProvider::OnRewardedUnavailable() {
  // The network's unavailable event is treated as a failed load. Raising the flag lets a later
  // LoadAd ask again; nothing here retries.
  shouldLoadNewRewardedVideoAd = true;
  Log("Failed to load rewarded video ad.", AdLogType::Error);
  Report(AdType::RewardedVideo, AdEvent::FailedToLoad, nullptr, "", AdError("Failed to load rewarded ad", ProviderName, ""));
}

void IronsourceAdProvider::OnRewardedShowFailed(const IronSourceError& e, const AdInfo& info) {
  // Raised first, so a listener that reacts to the failure with LoadAd is not turned away by the
  // flag.
  shouldLoadNewRewardedVideoAd = true;
  const AdError error(e.getDescription(), ProviderName, lastRequestedRewardedVideoPlacementName);
  Log("Failed to show rewarded video ad", AdLogType::Error);
  FailShow(AdType::RewardedVideo, error);
  Report(AdType::RewardedVideo, AdEvent::FailedToShow, &info, lastRequestedRewardedVideoPlacementName, error);
}

// The reward counts only when it arrived before the close.
void IronsourceAdProvider::OnRewardedClosed(const AdInfo& info) {
  shouldLoadNewRewardedVideoAd = true;
  // Stays empty when the reward was earned. Otherwise the same error goes to the failure callback
  // and into the Closed event, where it marks a video closed without its reward.
  std::optional<AdError> error;
  if (hasEarnedReward) {
    Log("Rewarded video closed with reward");
    CallSuccess(AdType::RewardedVideo);
    hasEarnedReward = false;
  } else {
    Log("Rewarded video closed without reward");
    error = AdError("Rewarded Video closed without getting any rewards", ProviderName,
                    lastRequestedRewardedVideoPlacementName);
    CallFailure(AdType::RewardedVideo, *error);
  }
  Report(AdType::RewardedVideo, AdEvent::Closed, &info, lastRequestedRewardedVideoPlacementName, error);
}

void IronsourceAdProvider::DisableBanners() {
  Log("Disabling banner ad ...");
  ironsource::IronSource* agent = ironsource::IronSource::Agent();
  if (!_isBannerEnabled || !agent) return;
  // Hiding takes the banner off the screen and destroying drops it, so showing a banner after this
  // needs a new LoadBanner.
  agent->HideBanner();
  agent->DestroyBanner();
  SetBannerSpace(false);
  Log("Banner ad disabled");
}

void IronsourceAdProvider::HideBanners() {
  Log("Hiding banner ad ...");
  ironsource::IronSource* agent = ironsource::IronSource::Agent();
  if (!_isBannerEnabled || !agent) return;
  // The banner is not destroyed, so ShowType can bring it back with DisplayBanner.
  agent->HideBanner();
  SetBannerSpace(false);
  Log("Banner ad is hidden now");
}

}  // namespace Orvane
