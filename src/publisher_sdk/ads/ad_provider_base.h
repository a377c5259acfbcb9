#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/callback_list.h"
#include "engine/scene/component.h"
#include "publisher_sdk/ads/ad_types.h"
#include "publisher_sdk/orvane_logger.h"

namespace Orvane {

// What every provider keeps alike: the per-type switches, the fallback flag, the callbacks of
// the show in progress of each type (each called at most once and cleared right after, so a
// request of one type never hears of another's close), the last placements and the event
// reporting. Subclasses add their network.
class AdProviderBase : public engine::Component, public IAdProvider {
 public:

  engine::CallbackList<const AdEventInfo&>& OnAdEvent() override { return _onAdEvent; }
  bool IsBannerEnabled() const override { return _isBannerEnabled; }
  bool IsInterstitialEnabled() const override { return _isInterstitialEnabled; }
  bool IsRewardedVideoEnabled() const override { return _isRewardedVideoEnabled; }
  bool IsInitialized() const override { return _isInitialized; }
  bool HasFallBackProvider() const override { return _hasFallBackProvider; }
  void SetHasFallbackProvider(bool hasFallback) override { _hasFallBackProvider = hasFallback; }
  void SetAdTypeEnabled(AdType type, bool enabled) override;
  // Keeps the given callbacks (a null one leaves the stored one), then shows the type.
  void ShowAd(AdType type, const std::string& placementName, Action onSuccess, AdErrorAction onFailure) final;
  void SetAttributionData(const UserAttributionData&) override { hasSetAttributionData = true; }

  // The banner spacer's SetWhiteSpaceActive(bool), installed by the spacer (connectivity/):
  // providers call it with true when a banner shows and false when it fails, hides or goes.
  // Without a spacer nothing is reserved.
  static inline std::function<void(bool)> bannerWhiteSpace;

 protected:
  virtual void ShowType(AdType type, const std::string& placementName) = 0;

  bool IsTypeEnabled(AdType type) const;
  void Log(const std::string& message, AdLogType type = AdLogType::Debug) const;
  // Sends the event, with this provider's name, to the subscribers.
  void Report(AdEventInfo info);
  void Report(AdType type, AdEvent event, const std::string& placementName = "",
              std::optional<AdError> error = std::nullopt);
  void CallSuccess(AdType type);
  void CallFailure(AdType type, const AdError& error);
  // A failed show reaches the caller here only without a fallback; with one the ad manager
  // decides what the caller hears.
  void FailShow(AdType type, const AdError& error);
  static void SetBannerSpace(bool shown) {
    if (bannerWhiteSpace) bannerWhiteSpace(shown);
  }

  bool _isInitialized = false;
  bool _isBannerEnabled = false;
  bool _isInterstitialEnabled = false;
  bool _isRewardedVideoEnabled = false;
  bool _isAppOpenEnabled = false;
  bool _hasFallBackProvider = false;
  struct ShowCallbacks {
    Action onSuccessCallback;
    AdErrorAction onFailureCallback;
  };
  std::map<AdType, ShowCallbacks> showCallbacks;
  std::string lastRequestedInterstitialPlacementName;
  std::string lastRequestedRewardedVideoPlacementName;
  bool hasSetAttributionData = false;

 private:
  engine::CallbackList<const AdEventInfo&> _onAdEvent;
};

}  // namespace Orvane
