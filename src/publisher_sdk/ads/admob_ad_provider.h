/*
 * Holds one ad of each type together with the flags that say where it is in its life: free to be
 * requested, on screen, reward earned, already shown. The public methods make requests, and the
 * private On methods receive the SDK's answers and move those flags on. The class has no lock, so
 * calls and callbacks must share one thread.
 */
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/time/clock.h"
#include "engine/vendors/admob/ad_value.h"
#include "engine/vendors/admob/mobile_ads.h"
#include "publisher_sdk/ads/ad_provider_base.h"

namespace engine::vendors::admob {
// Forward declarations are enough here because the members below are shared_ptr, whose deleter is
// fixed where the ad is created. Code that includes this header does not need the full ad types to
// hold or destroy a provider.
class BannerView;
class InterstitialAd;
class RewardedAd;
class AppOpenAd;
}  // namespace engine::vendors::admob

namespace Orvane {

// The provider over the Google Mobile Ads SDK. In the SDK's start-up it serves app-open ads and,
// when a test group asks for it, banners. At most one app-open ad shows per run, and none on the
// first run of the app on a device (the key "OrvaneFirstSession").
class AdmobAdProvider : public AdProviderBase {
 public:
  static constexpr const char* ProviderName = "Admob";
  static constexpr const char* FirstSessionKey = "OrvaneFirstSession";
  static constexpr const char* UnknownFailureErrorMessage = "Failed with unknown reason";
  static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};

  void Awake() override;

  bool IsAdAvailable(AdType type) const override;
  void Init(bool isAdQualitySDKEnabled) override;
  void LoadAd(AdType type) override;
  std::string GetProviderName() const override { return ProviderName; }
  void DisableBanners() override;
  void HideBanners() override;

  bool IsFirstSession() const { return isFirstSession; }

 protected:
  void ShowType(AdType type, const std::string& placementName) override;

 private:
  using LoadCompleted = std::function<void()>;

  void OnInitialized();
  void LoadOtherAds();
  void LoadBannerAd();
  void LoadInterstitialAd();
  void LoadRewardedVideoAd();
  void LoadAppOpenAd(LoadCompleted onCompleted);
  void OnInterstitialLoaded(std::shared_ptr<engine::vendors::admob::InterstitialAd> ad,
                            const engine::vendors::admob::LoadAdError* error);
  void OnRewardedLoaded(std::shared_ptr<engine::vendors::admob::RewardedAd> ad,
                        const engine::vendors::admob::LoadAdError* error);
  void OnAppOpenLoaded(std::shared_ptr<engine::vendors::admob::AppOpenAd> ad,
                       const engine::vendors::admob::LoadAdError* error);

  void ShowBannerAd();
  void ShowInterstitialAd(const std::string& placementName);
  void ShowRewardedVideoAd(const std::string& placementName);
  void ShowAppOpenAd();

  void OnInterstitialClosed();
  void OnInterstitialShowFailed(const engine::vendors::admob::AdError& error);
  void OnRewardedClosed();
  void OnRewardedShowFailed(const engine::vendors::admob::AdError& error);
  void OnAppOpenClosed();
  void OnAppOpenShowFailed(const engine::vendors::admob::AdError& error);

  void ReportFailedToLoad(AdType type, const std::string& message, const std::string& adUnitId);
  void ReportPaid(AdType type, const std::string& adUnitId, const engine::vendors::admob::AdValue& value);
  void ReportAppOpenFinished();
  void ClearFirstSession();

  // Raised by the first Init, unlike _isInitialized, which waits for the SDK's answer.
  bool initializationRequested = false;
  // Valid for one show: cleared when it starts, set by the reward callback, read on close.
  bool hasEarnedReward = false;
  std::shared_ptr<engine::vendors::admob::BannerView> bannerAd;
  std::shared_ptr<engine::vendors::admob::InterstitialAd> interstitialAd;
  std::shared_ptr<engine::vendors::admob::RewardedAd> rewardedAd;
  std::shared_ptr<engine::vendors::admob::AppOpenAd> appOpenAd;
  // In these three flags, true means a request may be made. False covers a load in progress as
  // well as a loaded full-screen ad that has not been used yet.
  bool shouldLoadNewBannerAd = true;
  bool shouldLoadNewInterstitialAd = true;
  bool shouldLoadNewRewardedVideoAd = true;
  bool _testMode = false;
  std::string _testDeviceID;
  bool isShowingAppOpenAd = false;
  // Meaningful while appOpenAd is set; IsAdAvailable tests the pointer first.
  engine::TimePoint appOpenAdExpirationTime{};
  // Raised on close, not on show, so a failed show does not use up the run's one ad.
  bool hasAppOpenAdShown = false;
  // Holds the default until Awake has read the stored value.
  bool isFirstSession = true;
  std::string bannerPlacementID;
  std::string interstitialPlacementID;
  std::string rewardedVideoPlacementID;
  std::string appOpenPlacementID;
};

}  // namespace Orvane
