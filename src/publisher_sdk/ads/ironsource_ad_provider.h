#pragma once

#include <functional>
#include <string>
#include <vector>

#include "publisher_sdk/ads/ad_provider_base.h"

namespace engine::vendors::ironsource {
struct AdInfo;
struct ImpressionData;
struct IronSourceError;
struct IronSourcePlacement;
}  // namespace engine::vendors::ironsource

namespace Orvane {

// The provider over ironSource LevelPlay: interstitials, rewarded videos and (by default)
// banners. LevelPlay is started by the attribution SDK, so without it the provider stays
// uninitialised and never has an ad. It holds no ad objects; the network keeps them.
class IronsourceAdProvider : public AdProviderBase {
 public:
  static constexpr const char* ProviderName = "IronSource";

  void Awake() override;

  bool IsAdAvailable(AdType type) const override;
  void Init(bool isAdQualitySDKEnabled) override;
  void LoadAd(AdType type) override;
  std::string GetProviderName() const override { return ProviderName; }
  void DisableBanners() override;
  void HideBanners() override;

  // Passes the application's pause state on to ironSource once it runs.
  void OnApplicationPause(bool paused);

 protected:
  void ShowType(AdType type, const std::string& placementName) override;

 private:
  using AdInfo = engine::vendors::ironsource::AdInfo;
  using IronSourceError = engine::vendors::ironsource::IronSourceError;

  void RegisterEventHandlers();
  void RemoveEventHandlers();
  void OnIronSourceInitialized();
  void LoadBanner();
  void LoadInterstitial();
  void LoadRewardedVideo();
  // Reports an event with the network's ad information.
  void Report(AdType type, AdEvent event, const AdInfo* adInfo, const std::string& placementName = "",
              std::optional<AdError> error = std::nullopt);

  void OnImpressionDataReady(const engine::vendors::ironsource::ImpressionData& data);
  void OnBannerLoaded(const AdInfo& info);
  void OnBannerLoadFailed();
  void OnInterstitialLoadFailed(const IronSourceError& error);
  void OnInterstitialShowFailed(const IronSourceError& error, const AdInfo& info);
  void OnInterstitialClosed(const AdInfo& info);
  void OnRewardedAvailable(const AdInfo& info);
  void OnRewardedUnavailable();
  void OnRewardedShowFailed(const IronSourceError& error, const AdInfo& info);
  void OnRewardedClosed(const AdInfo& info);

  bool initializationRequested = false;
  bool hasEarnedReward = false;
  bool shouldLoadNewRewardedVideoAd = true;
  std::vector<std::function<void()>> handlerRemovals_;  // so a second Init never doubles them
};

}  // namespace Orvane
