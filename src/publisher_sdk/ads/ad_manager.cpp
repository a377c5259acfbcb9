/*
 * Routes each ad request to the main provider of its type, or to the fallback when the main one
 * has nothing ready, and reacts to the events the providers send back. A show request is wrapped
 * so it completes once, checked against the ad on screen, stored per type and then handed over.
 * Later events free the screen, retry a failed show on the fallback, preload the next ad and feed
 * the hooks. Providers must be added before Initialize, which starts only those already
 * registered. _adOnScreen and storedCallbacks_ link a request to the events that end it.
 */
#include "publisher_sdk/ads/ad_manager.h"

#include <memory>
#include <utility>

#include "engine/platform/log.h"

namespace Orvane {
namespace {

constexpr const char* kNoProvider = "There is no provider for the requested ad type";
constexpr const char* kNoFallbackProvider = "There is no fallback provider for the requested ad type too";
constexpr const char* kFallbackHasNoAd = "Ad is not available for fallback provider";
constexpr const char* kMainHasNoAd = "Ad is not available for main provider";
constexpr const char* kAdOnScreen = "There is an ad on the screen";

// A show request completes once: whichever of its callbacks runs first spends the pair, so a
// provider or a fallback path that reports the same show again reaches nobody.
std::pair<Action, AdErrorAction> CompleteOnce(Action onSuccess, AdErrorAction onFailure, const std::string& placement) {
  // The flag is shared through the pointer because the lambdas get copied into std::function
  // objects and into providers; a plain captured bool would give each copy its own state, and
  // success and failure could then both run.
  auto spent = std::make_shared<bool>(false);
  auto spend = [spent, placement] {
    if (*spent) {
      AdManager::Log(AdManager::debuggingTag, "Show request at " + placement + " has already completed; ignoring",
                     AdLogType::Warn);
      return false;
    }
    return *spent = true;
  };
  Action success;
  AdErrorAction failure;
  // A null callback stays null instead of becoming an empty wrapper, since ShowAd tests for null
  // to decide whether to replace the stored one.
  if (onSuccess)
    success = [spend, fn = std::move(onSuccess)] {
      if (spend()) fn();
    };
  if (onFailure)
    failure = [spend, fn = std::move(onFailure)](const AdError& error) {
      if (spend()) fn(error);
    };
  return {std::move(success), std::move(failure)};
}

bool ReplacesUsedAd(AdType type) { return type == AdType::Interstitial || type == AdType::RewardedVideo; }

// Every type but None and Banner takes the single on-screen slot, including Native and
// RewardedInterstitial.
bool IsFullScreen(AdType type) { return type != AdType::None && type != AdType::Banner; }

}  // namespace

void AdManager::Log(const std::string& providerName, const std::string& message, AdLogType type) {
  OrvaneLogger::Log(providerName, message, type);
}

// Returns the provider of the type's entry, or null when the type has no entry or its handle no
// longer yields a provider. Callers therefore resolve again on each use instead of keeping the
// pointer.
IAdProvider* AdManager::Resolve(const std::vector<Registration>& list, AdType type) {
  for (const Registration& r : list)
    if (r.type == type) return dynamic_cast<IAdProvider*>(r.provider.get());
  return nullptr;
}

void AdManager::Register(std::vector<Registration>& list, AdType type, IAdProvider* provider) {
  // IAdProvider is not itself an engine object, so the handle needs a cross-cast; AddAdProvider
  // has already rejected providers for which it would give null.
  engine::Ref<engine::Object> handle(dynamic_cast<engine::Object*>(provider));
  for (Registration& r : list)
    if (r.type == type) {
      r.provider = handle;  // a replaced provider keeps the type's place in the order
      return;
    }
  list.push_back({type, handle});
}

void AdManager::AddAdProvider(AdType type, IAdProvider* adProvider, IAdProvider* fallbackAdProvider) {
  // Both providers are checked before anything is registered, so a bad fallback doesn't leave the
  // main provider registered alone.
  for (IAdProvider* provider : {adProvider, fallbackAdProvider})
    if (provider && !dynamic_cast<engine::Object*>(provider)) {
      engine::Log::Error("AdManager: provider " + provider->GetProviderName() + " for " + AdTypeName(type) +
                         " is not an engine object; not registered");
      return;
    }
  if (!adProvider) {
    engine::Log::Error(std::string("AdManager: no main provider given for ") + AdTypeName(type));
    return;
  }
  Register(mainAdProviders, type, adProvider);
  adProvider->SetAdTypeEnabled(type, true);
  Subscribe(adProvider);
  if (!fallbackAdProvider) return;
  // This flag belongs to the provider, not to the type. If one provider is main for Interstitial
  // with a fallback and for RewardedVideo without, it reports a fallback for both, which is why
  // callers still test Fallback(type) for null.
  adProvider->SetHasFallbackProvider(true);
  Register(fallbackAdProviders, type, fallbackAdProvider);
  fallbackAdProvider->SetAdTypeEnabled(type, true);
  Subscribe(fallbackAdProvider);
}

// Bound to the manager; a provider that goes takes its list, and with it the subscription.
void AdManager::Subscribe(IAdProvider* provider) {
  engine::Ref<engine::Object> handle(dynamic_cast<engine::Object*>(provider));
  for (const engine::Ref<engine::Object>& subscribed : subscribed_)
    if (subscribed == handle) return;
  provider->OnAdEvent().Add(*this, [this, provider](const AdEventInfo& info) { HandleAdEvent(provider, info); });
  subscribed_.push_back(handle);
}

void AdManager::Initialize(bool isAdQualitySDKEnabled) {
  // With no main provider there will be no app-open ad to wait for, so the hook is told at once,
  // with null.
  if (mainAdProviders.empty()) {
    if (OnAppOpenFinished) OnAppOpenFinished(nullptr);
    return;
  }
  for (const Registration& r : mainAdProviders) {
    // A provider registered for several types is initialized once per entry; this relies on the
    // IAdProvider rule that repeated Init calls are ignored.
    if (IAdProvider* main = Main(r.type)) main->Init(isAdQualitySDKEnabled);
    if (IAdProvider* fallback = Fallback(r.type)) fallback->Init(isAdQualitySDKEnabled);
  }
}

bool AdManager::IsAdAvailable(AdType type) const {
  IAdProvider* main = Main(type);
  if (!main) return false;
  if (main->IsAdAvailable(type)) return true;
  IAdProvider* fallback = Fallback(type);
  return fallback && fallback->IsAdAvailable(type);
}

void AdManager::Fail(const AdErrorAction& onFailure, const std::string& message, const std::string& source,
                     const std::string& placementName) {
  if (onFailure) onFailure(AdError(message, source, placementName));
}

void AdManager::HandTo(IAdProvider* provider, AdType type, const std::string& placementName) {
  // The slot is taken before the provider is called. If the provider reported a failure from
  // inside ShowAd, marking it afterwards would leave the slot occupied with no event left to free
  // it.
  if (IsFullScreen(type)) _adOnScreen = type;
  const StoredCallbacks& stored = storedCallbacks_[type];
  provider->ShowAd(type, placementName, stored.successCallback, stored.failureCallback);
}

void AdManager::ClearOnScreen(AdType type) {
  // Comparing types keeps a late event of one type from freeing the slot held by another: a
  // RewardedVideo close leaves an Interstitial on screen.
  if (_adOnScreen == type) _adOnScreen.reset();
}

void AdManager::ShowAd(AdType type, const std::string& placementName, Action onSuccess, AdErrorAction onFailure) {
  auto [success, failure] = CompleteOnce(std::move(onSuccess), std::move(onFailure), placementName);
  if (IsFullScreen(type) && _adOnScreen) {
    // The ad on screen keeps its callbacks; this request hears its refusal, once.
    Log(debuggingTag, std::string(kAdOnScreen) + ": " + AdTypeName(*_adOnScreen) + "; refused " + AdTypeName(type) +
                          " at " + placementName);
    return Fail(failure, kAdOnScreen, "", placementName);
  }
  // Storing comes after the refusal above, so a refused request can't overwrite the callbacks of
  // the ad being shown. A null callback leaves the earlier one of this type in place.
  StoredCallbacks& stored = storedCallbacks_[type];
  if (success) stored.successCallback = success;
  if (failure) stored.failureCallback = failure;

  IAdProvider* main = Main(type);
  if (!main) return Fail(failure, kNoProvider, "", placementName);
  if (main->IsAdAvailable(type)) return HandTo(main, type, placementName);
  if (main->HasFallBackProvider()) {
    IAdProvider* fallback = Fallback(type);
    if (!fallback) return Fail(failure, kNoFallbackProvider, "", placementName);
    if (fallback->IsAdAvailable(type)) return HandTo(fallback, type, placementName);
    // The caller hears the failure now, and the load below only prepares a later request. The
    // stored copy shares the spent flag, so running it afterwards does nothing but log a warning.
    Fail(failure, kFallbackHasNoAd, fallback->GetProviderName(), placementName);
  } else {
    Fail(failure, kMainHasNoAd, main->GetProviderName(), placementName);
  }
  LoadAd(type);
}

void AdManager::LoadAd(AdType type) {
  IAdProvider* main = Main(type);
  if (!main) return;
  if (main->IsAdAvailable(type)) {
    Log(debuggingTag, "There is an available ad from main provider! No need to load new one");
    return;
  }
  // The fallback is asked to load alongside the main provider, without waiting to see whether the
  // main load fails.
  main->LoadAd(type);
  if (!main->HasFallBackProvider()) return;
  if (IAdProvider* fallback = Fallback(type)) {
    if (fallback->IsAdAvailable(type))
      Log(debuggingTag, "There is an available ad from fallback provider! No need to load new one");
    else
      fallback->LoadAd(type);
  }
}

void AdManager::DisableBanners() {
  IAdProvider* main = Main(AdType::Banner);
  if (!main) return;
  main->DisableBanners();
  if (IAdProvider* fallback = Fallback(AdType::Banner); fallback && main->HasFallBackProvider())
    fallback->DisableBanners();
}

void AdManager::HideBanners() {
  IAdProvider* main = Main(AdType::Banner);
  if (!main) return;
  main->HideBanners();
  if (IAdProvider* fallback = Fallback(AdType::Banner); fallback && main->HasFallBackProvider())
    fallback->HideBanners();
}

void AdManager::ShowBanners() {
  // The call goes straight to the main provider with null callbacks, so it touches neither the
  // stored callbacks nor the on-screen slot, and the fallback is not tried.
  if (IAdProvider* main = Main(AdType::Banner)) main->ShowAd(AdType::Banner, "", nullptr, nullptr);
}

void AdManager::SetUserAttributionData(const UserAttributionData& data) {
  for (const auto* list : {&mainAdProviders, &fallbackAdProviders})
    for (const Registration& r : *list)
      if (auto* provider = dynamic_cast<IAdProvider*>(r.provider.get())) provider->SetAttributionData(data);
}

// A provider serving several types is one subscriber; the event's type says in which role it
// speaks. Events of no type (ironSource impressions) or of a type it does not serve count as
// main when it is a main provider anywhere.
AdManager::Role AdManager::RoleOf(const IAdProvider* provider, AdType type) const {
  // The exact type is matched first because one provider may be main for one type and fallback for
  // another. For an event of type None from the main Interstitial provider, both tests miss and
  // the loop then finds Main.
  if (Main(type) == provider) return Role::Main;
  if (Fallback(type) == provider) return Role::Fallback;
  for (const Registration& r : mainAdProviders)
    if (Main(r.type) == provider) return Role::Main;
  return Role::Fallback;
}

void AdManager::HandleAdEvent(IAdProvider* provider, const AdEventInfo& info) {
  const Role role = RoleOf(provider, info.adType);
  switch (info.adEvent) {
    case AdEvent::Loaded:
    case AdEvent::FailedToLoad:
    case AdEvent::Closed:
    case AdEvent::Paid:
      return HandleSharedEvent(info);
    case AdEvent::FailedToShow:
      if (role == Role::Main) return HandleMainFailedToShow(provider, info);
      // A fallback has no further provider behind it, so the slot is freed and no retry follows.
      ClearOnScreen(info.adType);
      return;
    case AdEvent::Finished:
      if (role == Role::Main && info.adType == AdType::AppOpen && OnAppOpenFinished) OnAppOpenFinished(&info);
      return;
    case AdEvent::RequestedToShow:
      // An ad that opened without a request of ours (AdMob's app-open ad) is on screen all the same.
      if (IsFullScreen(info.adType) && !_adOnScreen) _adOnScreen = info.adType;
      return;
    case AdEvent::Rewarded:
    case AdEvent::Clicked:
      return;
  }
}

// Handled alike for main and fallback providers.
void AdManager::HandleSharedEvent(const AdEventInfo& info) {
  switch (info.adEvent) {
    case AdEvent::Loaded:
      if (info.adType == AdType::None || info.adType == AdType::AppOpen) return;
      if (OnLoad) OnLoad(info);
      // A loaded banner reaches OnLoad but is not tracked, while a loaded interstitial reaches
      // both.
      if (info.adType != AdType::Banner) Track(info);
      return;
    case AdEvent::FailedToLoad:
      return Track(info);
    case AdEvent::Closed:
      ClearOnScreen(info.adType);
      if (!ReplacesUsedAd(info.adType)) return;
      Track(info);
      // The slot was freed above, before the hooks run, so a hook that requests another ad is not
      // refused. The reload starts from the main provider even if the fallback showed the closed
      // ad.
      LoadAd(info.adType);
      if (OnResetInterstitialTime) OnResetInterstitialTime();
      return;
    case AdEvent::Paid:
      if ((info.ironsourceImpressionData || info.admobImpressionData) && OnPaid) OnPaid(info);
      return;
    default:
      return;
  }
}

void AdManager::HandleMainFailedToShow(IAdProvider* provider, const AdEventInfo& info) {
  // The failed ad gives up the slot first; HandTo takes it again if the fallback steps in. The
  // fallback then receives the callbacks stored for the original request, so its caller still gets
  // the result.
  ClearOnScreen(info.adType);
  if (info.adType == AdType::AppOpen) return;
  if (provider->HasFallBackProvider()) {
    IAdProvider* fallback = Fallback(info.adType);
    if (fallback && fallback->IsAdAvailable(info.adType)) return HandTo(fallback, info.adType, info.placementName);
    // The callback is taken out of the map before it runs, so a new request made from inside it
    // can store its own without losing it.
    if (AdErrorAction failure = std::exchange(storedCallbacks_[info.adType].failureCallback, nullptr))
      failure(AdError(kFallbackHasNoAd, fallback ? fallback->GetProviderName() : "", info.placementName));
  } else {
    // Without a fallback the provider's own FailShow tells the caller, so only tracking and the
    // reload remain here.
    Track(info);
  }
  LoadAd(info.adType);
}

void AdManager::Track(const AdEventInfo& info) {
  if (OnTrackAdEvent) OnTrackAdEvent(info);
}

}  // namespace Orvane
