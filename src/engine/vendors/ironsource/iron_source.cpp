/*
 * Simulates an ad SDK by turning vendor settings into delayed events. Each full-screen format runs
 * through a small state machine, Empty to Loading to Ready to Showing and back to Empty, while
 * banners use a request counter instead. Loads read the format's behaviour, wait for its fill
 * delay and then raise either a success or a failure event; Play opens an overlay whose closing
 * leads to Ended. State is updated before the matching event is raised, so handlers can query the
 * agent or start the next load.
 */
#include "engine/vendors/ironsource/iron_source.h"

#include <optional>

#include "engine/platform/device.h"
#include "engine/platform/guid.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/vendors/ad_network/ad_overlay.h"
#include "engine/vendors/ad_network/banner_strip.h"
#include "engine/vendors/vendor_config.h"
#include "engine/vendors/vendor_deliveries.h"

namespace engine::vendors::ironsource {
namespace {

constexpr int kNoFill = 509;
constexpr int kShowFailed = 520;
// Shares its number with kShowFailed, so the event or the description has to tell the two apart.
constexpr int kNoConnectionCode = 520;
constexpr const char* kNoAdsToShow = "No ads to show";
constexpr const char* kNoInternet = "No Internet connection";

// Why a load of the format fails, if it does.
std::optional<IronSourceError> LoadError(const AdBehaviour& behaviour) {
  // Order matters: being offline hides a configured failure message, which in turn hides a plain
  // no-fill.
  if (behaviour.offline) return IronSourceError{kNoConnectionCode, kNoInternet};
  if (!behaviour.loadFailure.empty()) return IronSourceError{kNoFill, behaviour.loadFailure};
  if (behaviour.noFill) return IronSourceError{kNoFill, kNoAdsToShow};
  return std::nullopt;
}

// Read anew on each call, so the closures below carry a copy to keep one request on one set of
// settings.
AdBehaviour Behaviour(const std::string& format) { return AdBehaviour::Read("ironsource." + format); }

// LevelPlay's names of its ad units.
const char* AdUnitOf(const std::string& format) {
  if (format == "rewarded") return "rewarded_video";
  return format == "banner" ? "banner" : "interstitial";
}

}  // namespace

// Null when no runtime exists, so callers that may run then must check.
IronSource* IronSource::Agent() { return Runtime::Exists() ? &Runtime::Current().Service<IronSource>() : nullptr; }

void IronSource::Init(const std::string& appKey) {
  if (initRequested_) {
    Log::Warn("ironsource: Init called again; ignored");
    return;
  }
  if (appKey.empty()) {
    Log::Error("ironsource: Init without an app key; LevelPlay does not start");
    return;
  }
  // Set before the configured failure is looked at, so a failed start is final and a later Init is
  // only warned about. An empty key returns earlier and leaves Init open for another try.
  initRequested_ = true;
  const VendorConfig& config = VendorConfig::Instance();
  if (const std::string failure = config.String("ironsource.initFailure", ""); !failure.empty()) {
    Log::Error("ironsource: initialisation failed: " + failure);
    return;
  }
  VendorDeliveries::After(config.Seconds("ironsource.initDelaySeconds", 0.8), [this] {
    initialized_ = true;
    Log::Info("ironsource: LevelPlay initialised");
    events.onSdkInitializationCompletedEvent.Invoke();
    // The manual flag is read after the event, so a handler of the event can still switch off this
    // first automatic load.
    if (!manualRewarded_) FetchRewardedVideo();
  });
}

// Takes effect at the next automatic load; a video already loading or ready is kept.
void IronSource::SetManualLoadRewardedVideo(bool manual) { manualRewarded_ = manual; }

void IronSource::ShouldTrackNetworkState(bool track) {
  Log::Info(std::string("ironsource: ") + (track ? "tracking" : "not tracking") + " the network state");
}

void IronSource::OnApplicationPause(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  Log::Info(std::string("ironsource: application ") + (paused ? "paused" : "resumed"));
}

AdInfo IronSource::InfoFor(const std::string& adUnit, const AdBehaviour& behaviour) const {
  const VendorConfig& config = VendorConfig::Instance();
  AdInfo info;
  // Drawn anew on each call, so events share an auction id only when they are given the same info.
  info.auctionId = Guid::NewGuid().ToString();
  info.adUnit = adUnit;
  info.adNetwork = config.String("ironsource.adNetwork", "ironSource");
  info.instanceName = config.String("ironsource.instanceName", "Bidding");
  info.instanceId = std::string(1, '0');
  info.country = Device::region();
  // Micros to whole units: 2500000 becomes 2.5.
  info.revenue = static_cast<double>(behaviour.revenueMicros) / 1e6;
  info.precision = behaviour.precision;
  return info;
}

void IronSource::ReportImpression(const std::string& adUnit, const std::string& placementName,
                                  const AdBehaviour& behaviour) {
  const AdInfo info = InfoFor(adUnit, behaviour);
  // Filled by position, so the order must follow the fields of ImpressionData, with the placement
  // between country and revenue.
  ImpressionData data{info.auctionId, info.adUnit,  info.adNetwork, info.instanceName, info.instanceId,
                      info.country,   placementName, info.revenue,  info.precision};
  VendorDeliveries::After(0, [this, data] { events.onImpressionDataReadyEvent.Invoke(data); });
}

float IronSource::GetMaximalAdaptiveHeight(float width) const { return AdaptiveBannerHeightPoints(width); }

float IronSource::GetDeviceScreenWidth() const { return ScreenWidthPoints(); }

void IronSource::LoadBanner(const IronSourceBannerSize& size, IronSourceBannerPosition position) {
  // Removes the old banner and outdates any load still pending. From a counter of 0, this makes it
  // 1 and the request below 2; a second load gets 4, so the first answer finds 2 and drops out.
  DestroyBanner();
  const AdBehaviour behaviour = Behaviour("banner");
  // An adaptive size needs a container height above zero: 90 gives 90 points, while 0 falls back
  // to the plain height, 50 by default.
  const float height = size.adaptive && size.container.height > 0 ? size.container.height : size.height;
  const uint64_t request = ++bannerRequest_;
  VendorDeliveries::After(behaviour.fillDelaySeconds, [this, behaviour, height, position, request] {
    if (request != bannerRequest_) return;
    if (const std::optional<IronSourceError> error = LoadError(behaviour)) {
      bannerEvents.onAdLoadFailedEvent.Invoke(*error);
      return;
    }
    BannerStrip* strip =
        BannerStrip::Create({"ironSource", "banner", PointsToPixels(height), position == IronSourceBannerPosition::TOP});
    strip->onClicked = [this, behaviour] { bannerEvents.onAdClickedEvent.Invoke(InfoFor("banner", behaviour)); };
    strip->Show();
    // Stored before the loaded event, so a handler can hide or destroy the banner at once.
    banner_ = strip;
    bannerEvents.onAdLoadedEvent.Invoke(InfoFor("banner", behaviour));
    ReportImpression("banner", "", behaviour);
  });
}

void IronSource::DisplayBanner() {
  if (banner_) banner_->Show();
}

void IronSource::HideBanner() {
  if (banner_) banner_->Hide();
}

void IronSource::DestroyBanner() {
  // Counted up even when no banner stands, because a load may still be on its way.
  ++bannerRequest_;
  if (banner_) Destroy(&banner_->gameObject());
  banner_ = nullptr;
}

bool IronSource::isBannerVisible() const { return banner_ && banner_->visible(); }

void IronSource::LoadInterstitial() {
  if (interstitial_ != State::Empty) return;  // one at a time; a ready one stays ready
  const AdBehaviour behaviour = Behaviour("interstitial");
  // The state stays Empty here, so the same load can be asked for again once initialised.
  if (!initialized_) {
    VendorDeliveries::After(0, [this] {
      interstitialEvents.onAdLoadFailedEvent.Invoke({kNoFill, "Interstitial load before initialization"});
    });
    return;
  }
  interstitial_ = State::Loading;
  VendorDeliveries::After(behaviour.fillDelaySeconds, [this, behaviour] {
    if (const std::optional<IronSourceError> error = LoadError(behaviour)) {
      interstitial_ = State::Empty;
      interstitialEvents.onAdLoadFailedEvent.Invoke(*error);
      return;
    }
    interstitial_ = State::Ready;
    interstitialEvents.onAdReadyEvent.Invoke(InfoFor("interstitial", behaviour));
  });
}

void IronSource::LoadRewardedVideo() {
  if (rewarded_ == State::Empty) FetchRewardedVideo();
}

void IronSource::FetchRewardedVideo() {
  // Callers need not check first: a fetch before initialisation, or while a video is loading,
  // ready or showing, does nothing.
  if (!initialized_ || rewarded_ != State::Empty) return;
  const AdBehaviour behaviour = Behaviour("rewarded");
  rewarded_ = State::Loading;
  VendorDeliveries::After(behaviour.fillDelaySeconds, [this, behaviour] {
    // The event carries no error, and no retry is scheduled; the next try comes from
    // LoadRewardedVideo or after a show attempt.
    if (LoadError(behaviour)) {
      rewarded_ = State::Empty;
      rewardedVideoEvents.onAdUnavailableEvent.Invoke();
      return;
    }
    rewarded_ = State::Ready;
    rewardedVideoEvents.onAdAvailableEvent.Invoke(InfoFor("rewarded_video", behaviour));
  });
}

void IronSource::ShowInterstitial(const std::string& placementName) { Play("interstitial", placementName, false); }

void IronSource::ShowRewardedVideo(const std::string& placementName) { Play("rewarded", placementName, true); }

void IronSource::Play(const std::string& format, const std::string& placementName, bool rewarded) {
  State& state = rewarded ? rewarded_ : interstitial_;
  auto& showFailed = rewarded ? rewardedVideoEvents.onAdShowFailedEvent : interstitialEvents.onAdShowFailedEvent;
  const AdBehaviour behaviour = Behaviour(format);
  const AdInfo info = InfoFor(AdUnitOf(format), behaviour);
  if (state != State::Ready || !behaviour.showFailure.empty()) {
    // A missing ad takes precedence over the configured show failure. When nothing was ready the
    // state is left alone, so a load in progress continues.
    const IronSourceError error{kShowFailed, state != State::Ready ? kNoAdsToShow : behaviour.showFailure};
    if (state == State::Ready) state = State::Empty;  // a failed show uses the ad up
    // showFailed refers to an event member of this agent, not to a local, so it may be captured by
    // reference for the later call.
    VendorDeliveries::After(0, [this, &showFailed, error, info, rewarded] {
      showFailed.Invoke(error, info);
      if (rewarded && !manualRewarded_) FetchRewardedVideo();
    });
    return;
  }
  // From here the format no longer counts as ready, so a second show fails instead of opening
  // another overlay.
  state = State::Showing;
  AdOverlay* overlay = AdOverlay::Open({"ironSource", rewarded ? "Rewarded video" : "Interstitial", placementName,
                                        behaviour.adSeconds, rewarded, behaviour.autoClose});
  const IronSourcePlacement placement{placementName};
  if (rewarded && behaviour.reward == AdBehaviour::Reward::BeforeClose)
    overlay->onCountdownFinished = [this, placement, info] { rewardedVideoEvents.onAdRewardedEvent.Invoke(placement, info); };
  // The reward mode is fixed when the show begins; Ended reads the settings again only for the ad
  // info.
  overlay->onClosed = [this, format, placementName, rewarded, reward = behaviour.reward](bool finished) {
    Ended(format, placementName, rewarded, finished, reward);
  };
  ReportImpression(AdUnitOf(format), placementName, behaviour);
}

// Empties the format's state before raising closed, so a handler may load the next ad. A reward
// due after closing follows the closed event and requires a finished countdown; closing early
// earns none in that mode.
void IronSource::Ended(const std::string& format, const std::string& placementName, bool rewarded,
                       bool countdownFinished, AdBehaviour::Reward reward) {
  const AdBehaviour behaviour = Behaviour(format);
  const AdInfo info = InfoFor(AdUnitOf(format), behaviour);
  if (!rewarded) {
    interstitial_ = State::Empty;
    interstitialEvents.onAdClosedEvent.Invoke(info);
    return;
  }
  rewarded_ = State::Empty;
  rewardedVideoEvents.onAdClosedEvent.Invoke(info);
  if (reward == AdBehaviour::Reward::AfterClose && countdownFinished)
    rewardedVideoEvents.onAdRewardedEvent.Invoke(IronSourcePlacement{placementName}, info);
  // If a handler above has already started a load, the state is no longer Empty and this call does
  // nothing.
  if (!manualRewarded_) FetchRewardedVideo();
}

}  // namespace engine::vendors::ironsource
