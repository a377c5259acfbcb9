#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "publisher_sdk/ads/ad_types.h"
#include "publisher_sdk/orvane_logger.h"

namespace Orvane {

// Mediates between the SDK facade and the ad providers: one main and optionally one fallback
// provider per ad type. Decides who shows or preloads, keeps the "an ad is on screen" flag and
// the caller's callbacks for the show in progress, and routes provider events to the trackers.
//
// Every provider is subscribed once, however many types it is registered for, so each of its
// events is handled once (one revenue event per impression, one preload per close). Every show
// request completes at most once: a callback pair that has run ignores later calls.
class AdManager : public engine::Component {
 public:
  static constexpr const char* debuggingTag = "Ad Manager";

  AdManager() { SkipFrameHooks(); }
  const char* TypeName() const override { return "AdManager"; }
  void Awake() override;
  void OnDestroy() override;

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

  bool IsShowingAd() const { return _isShowingAd; }
  void SetIsShowingAd(bool showing) { _isShowingAd = showing; }

  // The application went to (true) or came back from (false) the background; follows
  // engine::ApplicationPause.
  void OnApplicationPause(bool pauseStatus);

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
  void Fail(const AdErrorAction& onFailure, const std::string& message, const std::string& source,
            const std::string& placementName);

  void HandleAdEvent(IAdProvider* provider, const AdEventInfo& info);
  void HandleSharedEvent(const AdEventInfo& info);
  void HandleMainFailedToShow(IAdProvider* provider, const AdEventInfo& info);
  void Track(const AdEventInfo& info);

  std::vector<Registration> mainAdProviders;      // in registration order
  std::vector<Registration> fallbackAdProviders;
  Action successCallback;
  AdErrorAction failureCallback;
  bool _isShowingAd = false;
  struct Subscription {
    engine::Ref<engine::Object> provider;
    uint64_t id;
  };
  std::vector<Subscription> subscriptions_;  // one per provider object
  uint64_t pauseSubscription_ = 0;
};

}  // namespace Orvane
