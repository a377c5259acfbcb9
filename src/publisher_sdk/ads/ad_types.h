#pragma once

// The words the ad manager, the providers and the trackers share.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/callback_list.h"
#include "engine/vendors/admob/ad_value.h"
#include "engine/vendors/ironsource/impression_data.h"

namespace Orvane {

// Values are fixed: they travel in events and logs.
enum class AdType { None = 0, Banner = 1, Interstitial = 2, RewardedVideo = 3, AppOpen = 4, RewardedInterstitial = 5, Native = 6 };

enum class AdEvent {
  Loaded = 0,
  FailedToLoad = 1,
  FailedToShow = 2,
  Closed = 3,
  Rewarded = 4,
  Paid = 5,
  Clicked = 6,
  Finished = 7,
  RequestedToShow = 8,
};

enum class AdProvider { None = 0, Ironsource = 1, Admob = 2, Max = 3 };

// "Banner", "Interstitial", "RewardedVideo", ... (the "ad_type" of ad events).
inline const char* AdTypeName(AdType type) {
  switch (type) {
    case AdType::None: return "None";
    case AdType::Banner: return "Banner";
    case AdType::Interstitial: return "Interstitial";
    case AdType::RewardedVideo: return "RewardedVideo";
    case AdType::AppOpen: return "AppOpen";
    case AdType::RewardedInterstitial: return "RewardedInterstitial";
    case AdType::Native: return "Native";
  }
  return "Unknown";
}

inline const char* AdEventName(AdEvent event) {
  switch (event) {
    case AdEvent::Loaded: return "Loaded";
    case AdEvent::FailedToLoad: return "FailedToLoad";
    case AdEvent::FailedToShow: return "FailedToShow";
    case AdEvent::Closed: return "Closed";
    case AdEvent::Rewarded: return "Rewarded";
    case AdEvent::Paid: return "Paid";
    case AdEvent::Clicked: return "Clicked";
    case AdEvent::Finished: return "Finished";
    case AdEvent::RequestedToShow: return "RequestedToShow";
  }
  return "Unknown";
}

// Why an ad could not be loaded or shown, and where.
class AdError {
 public:
  AdError(std::string errorMessage, std::string adSource, std::string placementName)
      : _errorMessage(std::move(errorMessage)), _adSource(std::move(adSource)), _placementName(std::move(placementName)) {}

  const std::string& ErrorMessage() const { return _errorMessage; }
  const std::string& AdSource() const { return _adSource; }
  const std::string& PlacementName() const { return _placementName; }
  std::string ToString() const { return _adSource + ": " + _errorMessage; }

 private:
  std::string _errorMessage;
  std::string _adSource;
  std::string _placementName;
};

// One event of a provider, passed up to the ad manager and on to the trackers.
struct AdEventInfo {
  AdEventInfo(AdType type, AdEvent event) : adType(type), adEvent(event) {}

  AdType adType;
  AdEvent adEvent;
  std::string placementName;
  std::string providerName;
  std::optional<engine::vendors::ironsource::ImpressionData> ironsourceImpressionData;  // ironSource paid events
  std::optional<engine::vendors::admob::AdValue> admobImpressionData;                   // AdMob paid events
  std::optional<AdError> adError;
  std::optional<engine::vendors::ironsource::AdInfo> ironsourceAdInfo;
};

// Where the player came from, as the attribution service tells it. Empty text = not known.
struct UserAttributionData {
  std::string UserID;
  std::string NetworkName;
  std::string ChannelName;
  std::string CampaignName;
  std::string SourceBundleID;
  std::chrono::system_clock::time_point CreatedAt{};
};

using Action = std::function<void()>;
using AdErrorAction = std::function<void(const AdError&)>;
using AdEventAction = std::function<void(const AdEventInfo&)>;

// One ad network behind the ad manager. Providers are engine objects (components of the SDK
// object); the ad manager keeps handles to them, so a destroyed provider reads as absent.
class IAdProvider {
 public:
  virtual ~IAdProvider() = default;

  // Every ad event of the provider. Subscribers are called on the main thread.
  virtual engine::CallbackList<const AdEventInfo&>& OnAdEvent() = 0;

  virtual bool IsBannerEnabled() const = 0;
  virtual bool IsInterstitialEnabled() const = 0;
  virtual bool IsRewardedVideoEnabled() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool HasFallBackProvider() const = 0;
  virtual void SetHasFallbackProvider(bool hasFallback) = 0;
  // An ad of the type is loaded and ready.
  virtual bool IsAdAvailable(AdType type) const = 0;
  virtual void SetAdTypeEnabled(AdType type, bool enabled) = 0;
  // Starts the network; repeated calls are ignored.
  virtual void Init(bool isAdQualitySDKEnabled) = 0;
  virtual void LoadAd(AdType type) = 0;
  // A null callback keeps the one of an earlier request. Banners: shows the banner.
  virtual void ShowAd(AdType type, const std::string& placementName, Action onSuccess, AdErrorAction onFailure) = 0;
  // The source of its errors and the provider of its events.
  virtual std::string GetProviderName() const = 0;
  virtual void DisableBanners() = 0;
  virtual void HideBanners() = 0;
  virtual void SetAttributionData(const UserAttributionData& data) = 0;
};

}  // namespace Orvane
