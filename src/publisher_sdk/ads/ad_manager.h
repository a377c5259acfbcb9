#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "publisher_sdk/ads/ad_types.h"
#include "publisher_sdk/orvane_logger.h"

namespace Orvane {

// Mediates between the SDK facade and the ad providers: one main and optionally one fallback
// provider per ad type. Decides who shows or preloads, knows which full-screen ad is on screen,
// keeps the caller's callbacks per ad type for the show in progress, and routes provider events
// to the trackers.
//
// The ad on screen is the one handed to a provider (or one a provider says it opened by itself,
// AdMob's app-open ad) until that type's own close or show failure;
// while one is on screen every other full-screen request is refused, so two never overlap and
// no close can reach another request's callbacks. Coming back from the background changes
// nothing: an ad that is still open still closes by itself.
//
// Every provider is subscribed once, however many types it is registered for, so each of its
// events is handled once (one revenue event per impression, one preload per close). Every show
// request completes at most once: a callback pair that has run ignores later calls.
class AdManager : public engine::Component {
 public:
  static constexpr const char* debuggingTag = "Ad Manager";


  // Providers must be engine objects (components of the SDK object).
  void AddAdProvider(AdType type, IAdProvider* adProvider, IAdProvider* fallbackAdProvider = nullptr);
  void Initialize(bool isAdQualitySDKEnabled);
  bool IsAdAvailable(AdType type) const;
  void ShowAd(AdType type, const std::string& placementName, Action onSuccess, AdErrorAction onFailure);
  void LoadAd(AdType type);
  void DisableBanners();
  void HideBanners();
  void ShowBanners();
  void SetUserAttributionData(const UserAttributionData& data);

  // An interstitial, rewarded or app-open ad has been handed to a provider and has not yet
  // closed or failed.
  bool IsShowingAd() const { return _adOnScreen.has_value(); }
  std::optional<AdType> AdOnScreen() const { return _adOnScreen; }

  static void Log(const std::string& providerName, const std::string& message, AdLogType type = AdLogType::Debug);

  // Hooks set by the SDK object. OnAppOpenFinished gets null when no provider is registered.
  AdEventAction OnPaid;
  AdEventAction OnLoad;
  std::function<void(const AdEventInfo*)> OnAppOpenFinished;
  // The attribution manager's LogAdEvent(info, false): loads, load failures, show failures and
  // closes of interstitials and rewarded videos ("s_ad_" events).
  AdEventAction OnTrackAdEvent;
  // The SDK object's ResetInterstitialTime(): an interstitial or rewarded video has closed.
  Action OnResetInterstitialTime;

 private:
  struct Registration {
    AdType type;
    engine::Ref<engine::Object> provider;
  };
  enum class Role { Main, Fallback };

  static IAdProvider* Resolve(const std::vector<Registration>& list, AdType type);
  static void Register(std::vector<Registration>& list, AdType type, IAdProvider* provider);
  IAdProvider* Main(AdType type) const { return Resolve(mainAdProviders, type); }
  IAdProvider* Fallback(AdType type) const { return Resolve(fallbackAdProviders, type); }
  void Subscribe(IAdProvider* provider);
  Role RoleOf(const IAdProvider* provider, AdType type) const;
  static void Fail(const AdErrorAction& onFailure, const std::string& message, const std::string& source,
                   const std::string& placementName);
  void HandTo(IAdProvider* provider, AdType type, const std::string& placementName);
  void ClearOnScreen(AdType type);

  void HandleAdEvent(IAdProvider* provider, const AdEventInfo& info);
  void HandleSharedEvent(const AdEventInfo& info);
  void HandleMainFailedToShow(IAdProvider* provider, const AdEventInfo& info);
  void Track(const AdEventInfo& info);

  // The callbacks of the latest request of a type that supplied them; the fallback paths use them.
  struct StoredCallbacks {
    Action successCallback;
    AdErrorAction failureCallback;
  };

  std::vector<Registration> mainAdProviders;      // in registration order
  std::vector<Registration> fallbackAdProviders;
  std::map<AdType, StoredCallbacks> storedCallbacks_;
  std::optional<AdType> _adOnScreen;
  std::vector<engine::Ref<engine::Object>> subscribed_;  // each provider object once
};

}  // namespace Orvane
