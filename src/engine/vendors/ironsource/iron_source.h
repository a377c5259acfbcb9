#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/vendors/ad_network/ad_behaviour.h"
#include "engine/vendors/ironsource/iron_source_events.h"

namespace engine::vendors {
class BannerStrip;
}

namespace engine::vendors::ironsource {

struct ISContainerParams {
  float width = 0;   // points
  float height = 0;  // points
};

struct IronSourceBannerSize {
  static IronSourceBannerSize BANNER() { return {}; }
  void SetAdaptive(bool on) { adaptive = on; }
  void SetBannerContainerParams(ISContainerParams params) { container = params; }

  float width = 320;
  float height = 50;
  bool adaptive = false;
  ISContainerParams container;
};

enum class IronSourceBannerPosition { TOP, BOTTOM };

// The LevelPlay SDK's agent as this program reaches it, one per runtime. The attribution SDK
// starts it (Init); its answers come later, on the main thread, with the timings and outcomes of
// the vendor settings "ironsource.*" (assets/vendors/ironsource.json, vendors.json over it).
// Rewarded videos load on their own (after start-up and after each show) unless switched to
// manual loading; interstitials and banners load when asked.
class IronSource {
 public:
  IronSource() = default;
  IronSource(const IronSource&) = delete;
  IronSource& operator=(const IronSource&) = delete;

  // The current runtime's agent.
  static IronSource* Agent();

  // Starts LevelPlay: onSdkInitializationCompletedEvent follows after "ironsource.initDelaySeconds",
  // unless "ironsource.initFailure" is set. Repeated calls are ignored.
  void Init(const std::string& appKey);
  bool isInitialized() const { return initialized_; }
  void SetManualLoadRewardedVideo(bool manual);
  void ShouldTrackNetworkState(bool track);
  void OnApplicationPause(bool paused);

  void LoadBanner(const IronSourceBannerSize& size, IronSourceBannerPosition position);
  void DisplayBanner();
  void HideBanner();
  void DestroyBanner();
  // Adaptive banner height (points) for a container width, and the screen width in points.
  float GetMaximalAdaptiveHeight(float width) const;
  float GetDeviceScreenWidth() const;

  void LoadInterstitial();
  bool IsInterstitialReady() const { return interstitial_ == State::Ready; }
  void ShowInterstitial(const std::string& placementName);

  void LoadRewardedVideo();
  bool IsRewardedVideoAvailable() const { return rewarded_ == State::Ready; }
  void ShowRewardedVideo(const std::string& placementName);

  bool isBannerVisible() const;
  bool manualRewardedLoading() const { return manualRewarded_; }

  IronSourceEvents events;
  IronSourceBannerEvents bannerEvents;
  IronSourceInterstitialEvents interstitialEvents;
  IronSourceRewardedVideoEvents rewardedVideoEvents;

 private:
  enum class State { Empty, Loading, Ready, Showing };

  void FetchRewardedVideo();
  // Plays a full-screen ad; rewarded ads raise onAdRewardedEvent as their settings say.
  void Play(const std::string& format, const std::string& placementName, bool rewarded);
  void Ended(const std::string& format, const std::string& placementName, bool rewarded, bool countdownFinished,
             AdBehaviour::Reward reward);
  AdInfo InfoFor(const std::string& adUnit, const AdBehaviour& behaviour) const;
  void ReportImpression(const std::string& adUnit, const std::string& placementName, const AdBehaviour& behaviour);

  bool initRequested_ = false;
  bool initialized_ = false;
  bool manualRewarded_ = false;
  bool paused_ = false;
  State interstitial_ = State::Empty;
  State rewarded_ = State::Empty;
  Ref<BannerStrip> banner_;
  uint64_t bannerRequest_ = 0;  // a destroyed or replaced banner's late answer is dropped
};

}  // namespace engine::vendors::ironsource
