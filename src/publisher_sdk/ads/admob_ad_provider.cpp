/*
 * Runs banners, interstitials, rewarded videos and app-open ads through the Google Mobile Ads SDK
 * and turns its callbacks into the events and results of AdProviderBase. Awake reads the
 * first-session flag, Init starts the SDK, and OnInitialized loads the app-open ad first, with the
 * other types following once that load is answered. Full-screen ads go from load to loaded handler
 * to show to a closed or failed handler. The shouldLoadNew flags shared by these steps keep a
 * second request from replacing an ad that is loading or waiting. App-open ads have no such flag
 * and show themselves on loading.
 */
#include "publisher_sdk/ads/admob_ad_provider.h"

#include <utility>

#include "engine/core/owned_callback.h"
#include "engine/storage/settings_store.h"
#include "engine/vendors/admob/banner_view.h"
#include "engine/vendors/admob/full_screen_ad.h"
#include "publisher_sdk/settings.h"

namespace Orvane {
namespace admob = engine::vendors::admob;

namespace {

std::string MessageOf(const admob::LoadAdError* error) {
  return error ? error->GetMessage() : AdmobAdProvider::UnknownFailureErrorMessage;
}

// Destroys the ad before dropping this provider's reference to it, and accepts an empty pointer.
// The pointer is null afterwards, which is what the show methods and IsAdAvailable test for.
template <class Ad>
void Discard(std::shared_ptr<Ad>& ad) {
  if (ad) ad->Destroy();
  ad.reset();
}

}  // namespace

void AdmobAdProvider::Awake() {
  // A missing key reads as 1, so an install that has not stored the key counts as a first session.
  // ClearFirstSession stores 0, and later launches then read false.
  isFirstSession = engine::SettingsStore::Instance().GetInt(FirstSessionKey, 1) == 1;
  Log(std::string("FirstSession flag loaded from local: ") + (isFirstSession ? "True" : "False"));
}

// Ends the first session both in memory and in the settings store. Once the flag is down, the
// early return keeps repeated calls from writing again. Save follows at once, so the stored 0 does
// not depend on some later save.
void AdmobAdProvider::ClearFirstSession() {
  if (!isFirstSession) return;
  isFirstSession = false;
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  store.SetInt(FirstSessionKey, 0);
  store.Save();
}

// Answers from the provider's own state plus, for interstitial and rewarded ads, the SDK's
// CanShowAd. Before OnInitialized has run, the answer is false whatever the type.
bool AdmobAdProvider::IsAdAvailable(AdType type) const {
  if (!_isInitialized) return false;
  switch (type) {
    case AdType::Banner: return _isBannerEnabled && bannerAd;
    case AdType::Interstitial: return _isInterstitialEnabled && interstitialAd && interstitialAd->CanShowAd();
    case AdType::RewardedVideo: return _isRewardedVideoEnabled && rewardedAd && rewardedAd->CanShowAd();
    case AdType::AppOpen:
      // The expiry test is strict: an ad loaded at 10:00 has an expiration time of 14:00 and stops
      // being available at 14:00 exactly.
      return _isAppOpenEnabled && appOpenAd && !isShowingAppOpenAd &&
             engine::Clock::Current().LocalNow() < appOpenAdExpirationTime;
    default: return false;
  }
}

void AdmobAdProvider::Init(bool) {
  const AdProviderSettings& settings = Settings::Instance().admobSettings;
  Log("Initializing ...");  // the app id stays out of the log
  // Nothing sets this flag back, so the first call does the work and later ones stop here, whether
  // or not the SDK has finished starting.
  if (initializationRequested) {
    Log("There is an ongoing initialization request");
    return;
  }
  initializationRequested = true;
  if (_testMode) {
    if (_testDeviceID.empty()) {
      Log("You have to provide device ID for enabling test mode");
    } else {
      admob::MobileAds::SetTestDeviceIds({_testDeviceID});
      Log("Test mode has been configured");
    }
  }
  // The ids must be in place before Initialize, because OnInitialized starts loads that read them.
  bannerPlacementID = settings.GetBannerPlacementID();
  interstitialPlacementID = settings.GetInterstitialPlacementID();
  rewardedVideoPlacementID = settings.GetRewardedVideoPlacementID();
  appOpenPlacementID = settings.GetAppOpenPlacementID();
  // The stand-in raises every ad event on the main thread, which is what the provider relies on.
  admob::MobileAds::Initialize(engine::OwnedCallback(*this, [this] { OnInitialized(); }));
}

void AdmobAdProvider::OnInitialized() {
  _isInitialized = true;
  Log("Initialized");
  // The other loads are handed over as the completion callback, so they wait for the app-open
  // answer. Without app-open ads there is nothing to wait for: Finished is reported at once, so
  // that listeners waiting for the app-open stage can go on.
  if (_isAppOpenEnabled) {
    LoadAppOpenAd(engine::OwnedCallback(*this, [this] { LoadOtherAds(); }));
  } else {
    ReportAppOpenFinished();
    LoadOtherAds();
  }
}

void AdmobAdProvider::LoadOtherAds() {
  if (_isBannerEnabled) LoadBannerAd();
  if (_isInterstitialEnabled) LoadInterstitialAd();
  if (_isRewardedVideoEnabled) LoadRewardedVideoAd();
}

void AdmobAdProvider::LoadAd(AdType type) {
  switch (type) {
    case AdType::Banner: return LoadBannerAd();
    case AdType::Interstitial: return LoadInterstitialAd();
    case AdType::RewardedVideo: return LoadRewardedVideoAd();
    case AdType::AppOpen: return LoadAppOpenAd(nullptr);
    default: return;
  }
}

// A banner is requested at most once per run: nothing sets the flag back.
void AdmobAdProvider::LoadBannerAd() {
  if (!_isBannerEnabled || !shouldLoadNewBannerAd) return;
  Discard(bannerAd);
  Log("Loading banner ad...");
  shouldLoadNewBannerAd = false;
  const admob::AdSize size =
      admob::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(admob::AdSize::FullWidth());
  bannerAd = std::make_shared<admob::BannerView>(bannerPlacementID, size, admob::AdPosition::Bottom);
  // The handlers are attached before LoadAd below, so the answer cannot arrive before there is
  // something to receive it.
  bannerAd->OnBannerAdLoaded.Add(*this, [this] {
    Log("Banner ad loaded");
    shouldLoadNewBannerAd = false;
    SetBannerSpace(true);
    Report(AdType::Banner, AdEvent::Loaded);
  });
  bannerAd->OnBannerAdLoadFailed.Add(*this, [this](const admob::LoadAdError& error) {
    Log("Failed to load banner ad: " + error.GetMessage(), AdLogType::Error);
    SetBannerSpace(false);
    ReportFailedToLoad(AdType::Banner, error.GetMessage(), bannerPlacementID);
  });
  bannerAd->OnAdPaid.Add(*this, [this](const admob::AdValue& value) { ReportPaid(AdType::Banner, bannerPlacementID, value); });
  bannerAd->LoadAd({});
}

void AdmobAdProvider::LoadInterstitialAd() {
  // The flag is false from a request until the load fails, the ad closes or its show fails. A call
  // while an ad is loading or ready therefore does nothing, and a ready ad is not thrown away for
  // a new one.
  if (!_isInterstitialEnabled || !shouldLoadNewInterstitialAd) return;
  Discard(interstitialAd);
  Log("Loading interstitial ad...");
  shouldLoadNewInterstitialAd = false;
  admob::InterstitialAd::Load(interstitialPlacementID, {},
                              engine::OwnedCallback(*this, [this](auto ad, const admob::LoadAdError* error) {
                                OnInterstitialLoaded(std::move(ad), error);
                              }));
}

void AdmobAdProvider::OnInterstitialLoaded(std::shared_ptr<admob::InterstitialAd> ad, const admob::LoadAdError* error) {
  // A failure raises the flag before reporting, so a listener that answers FailedToLoad with
  // LoadAd gets a new request instead of being stopped by the guard. No retry is made here.
  if (error || !ad) {
    shouldLoadNewInterstitialAd = true;
    const std::string message = MessageOf(error);
    Log("Failed to load interstitial ad: " + message, AdLogType::Error);
    ReportFailedToLoad(AdType::Interstitial, message, interstitialPlacementID);
    return;
  }
  interstitialAd = std::move(ad);
  Log("Interstitial ad loaded");
  shouldLoadNewInterstitialAd = false;
  Report(AdType::Interstitial, AdEvent::Loaded);
  interstitialAd->OnAdPaid.Add(
      *this, [this](const admob::AdValue& value) { ReportPaid(AdType::Interstitial, interstitialPlacementID, value); });
  interstitialAd->OnAdFullScreenContentClosed.Add(*this, [this] { OnInterstitialClosed(); });
  interstitialAd->OnAdFullScreenContentFailed.Add(*this, [this](const admob::AdError& e) { OnInterstitialShowFailed(e); });
}

void AdmobAdProvider::LoadRewardedVideoAd() {
  if (!_isRewardedVideoEnabled) return;
  if (!shouldLoadNewRewardedVideoAd) {
    Log("There is an ongoing load request for rewarded videos");
    return;
  }
  Discard(rewardedAd);
  Log("Loading rewarded video ad...");
  shouldLoadNewRewardedVideoAd = false;
  admob::RewardedAd::Load(rewardedVideoPlacementID, {},
                          engine::OwnedCallback(*this, [this](auto ad, const admob::LoadAdError* error) {
                            OnRewardedLoaded(std::move(ad), error);
                          }));
}

void AdmobAdProvider::OnRewardedLoaded(std::shared_ptr<admob::RewardedAd> ad, const admob::LoadAdError* error) {
  if (error || !ad) {
    shouldLoadNewRewardedVideoAd = true;
    const std::string message = MessageOf(error);
    Log("Failed to load rewarded video ad.: " + message, AdLogType::Error);
    ReportFailedToLoad(AdType::RewardedVideo, message, rewardedVideoPlacementID);
    return;
  }
  rewardedAd = std::move(ad);
  Log("Rewarded video ad loaded");
  shouldLoadNewRewardedVideoAd = false;
  Report(AdType::RewardedVideo, AdEvent::Loaded);
  // These events belong to the ad object, not to the SDK as a whole, so a newly loaded ad needs
  // its own handlers.
  rewardedAd->OnAdPaid.Add(
      *this, [this](const admob::AdValue& value) { ReportPaid(AdType::RewardedVideo, rewardedVideoPlacementID, value); });
  rewardedAd->OnAdFullScreenContentClosed.Add(*this, [this] { OnRewardedClosed(); });
  rewardedAd->OnAdFullScreenContentFailed.Add(*this, [this](const admob::AdError& e) { OnRewardedShowFailed(e); });
}

// onCompleted may be empty. Otherwise it runs at once on the first session, or when the load is
// answered, whether that succeeded or not. With app-open ads disabled it does not run, which is
// why OnInitialized checks the setting itself and calls LoadOtherAds directly.
void AdmobAdProvider::LoadAppOpenAd(LoadCompleted onCompleted) {
  if (!_isAppOpenEnabled) return;
  // On the first session no ad is requested, but the flag is cleared, so a later call in the same
  // run does load one. It is cleared last, so code run directly by the report or the callback
  // still sees isFirstSession as true.
  if (isFirstSession) {
    Log("App open ad finish callback triggered on first session earlier for faster level loading");
    ReportAppOpenFinished();
    if (onCompleted) onCompleted();
    ClearFirstSession();
    return;
  }
  Discard(appOpenAd);
  Log("Loading app open ad...");
  admob::AppOpenAd::Load(appOpenPlacementID, {},
                         engine::OwnedCallback(*this, [this, onCompleted = std::move(onCompleted)](
                                                          auto ad, const admob::LoadAdError* error) {
                           if (onCompleted) onCompleted();  // the other ads start loading whatever the answer
                           OnAppOpenLoaded(std::move(ad), error);
                         }));
}

void AdmobAdProvider::OnAppOpenLoaded(std::shared_ptr<admob::AppOpenAd> ad, const admob::LoadAdError* error) {
  // A failed load ends the app-open stage, so Finished follows FailedToLoad here. After a
  // successful load, Finished is left to the closed and show-failed handlers.
  if (error || !ad) {
    const std::string message = MessageOf(error);
    Log("Failed to load app open ad: " + message, AdLogType::Error);
    ReportFailedToLoad(AdType::AppOpen, message, appOpenPlacementID);
    ReportAppOpenFinished();
    return;
  }
  appOpenAd = std::move(ad);
  appOpenAdExpirationTime = engine::Clock::Current().LocalNow() + APPOPEN_TIMEOUT;
  Log("App open ad loaded");
  Report(AdType::AppOpen, AdEvent::Loaded);
  ShowAppOpenAd();
}

void AdmobAdProvider::ShowType(AdType type, const std::string& placementName) {
  switch (type) {
    case AdType::Banner: return ShowBannerAd();
    case AdType::Interstitial: return ShowInterstitialAd(placementName);
    case AdType::RewardedVideo: return ShowRewardedVideoAd(placementName);
    case AdType::AppOpen: return ShowAppOpenAd();
    default: return;
  }
}

void AdmobAdProvider::ShowBannerAd() {
  if (!_isBannerEnabled || !bannerAd) return;
  Log("Showing banner ad...");
  bannerAd->Show();
}

void AdmobAdProvider::ShowInterstitialAd(const std::string& placementName) {
  if (!_isInterstitialEnabled || !interstitialAd) return;
  Log("Showing interstitial ad...");
  lastRequestedInterstitialPlacementName = placementName;
  interstitialAd->Show();
}

void AdmobAdProvider::ShowRewardedVideoAd(const std::string& placementName) {
  if (!_isRewardedVideoEnabled || !rewardedAd) return;
  Log("Showing rewarded video ad...");
  lastRequestedRewardedVideoPlacementName = placementName;
  // Cleared before Show so that a reward from an earlier ad cannot make this one count as a
  // success. The reward callback sets it, and OnRewardedClosed reads it.
  hasEarnedReward = false;
  shouldLoadNewRewardedVideoAd = true;
  rewardedAd->Show(engine::OwnedCallback(*this, [this](const admob::Reward&) { hasEarnedReward = true; }));
}

void AdmobAdProvider::ShowAppOpenAd() {
  // hasAppOpenAdShown rises when an ad closes, so ads loaded after that are not shown. A failed
  // show leaves it false, and a newly loaded ad may then try again.
  if (!_isAppOpenEnabled || !appOpenAd || isShowingAppOpenAd || hasAppOpenAdShown) return;
  if (isFirstSession) {
    ClearFirstSession();
    Log("Not showing app opn ad on first session");
    return;
  }
  Log("Adding app open ad event listeners");
  // Attached at show time, not at load time. They are not added twice to one ad, because both end
  // handlers discard the ad and isShowingAppOpenAd blocks a second call in between.
  appOpenAd->OnAdFullScreenContentClosed.Add(*this, [this] { OnAppOpenClosed(); });
  appOpenAd->OnAdFullScreenContentFailed.Add(*this, [this](const admob::AdError& e) { OnAppOpenShowFailed(e); });
  appOpenAd->OnAdPaid.Add(*this,
                          [this](const admob::AdValue& value) { ReportPaid(AdType::AppOpen, appOpenPlacementID, value); });
  isShowingAppOpenAd = true;
  Log("Showing app open ad...");
  // It may open on its own, as soon as it loads: the ad manager hears that it is on screen.
  Report(AdType::AppOpen, AdEvent::RequestedToShow, appOpenPlacementID);
  appOpenAd->Show();
}

void AdmobAdProvider::OnInterstitialClosed() {
  // Raised before the result is passed on, so that a listener can request the next interstitial
  // from inside CallSuccess or the Closed event.
  shouldLoadNewInterstitialAd = true;
  CallSuccess(AdType::Interstitial);
  Log("Interstitial closed");
  Report(AdType::Interstitial, AdEvent::Closed, lastRequestedInterstitialPlacementName);
}

void AdmobAdProvider::OnInterstitialShowFailed(const admob::AdError& e) {
  shouldLoadNewInterstitialAd = true;
  const AdError error(e.GetMessage(), ProviderName, lastRequestedInterstitialPlacementName);
  Log("Failed to load interstitial ad: " + e.GetMessage(), AdLogType::Error);
  FailShow(AdType::Interstitial, error);
  Report(AdType::Interstitial, AdEvent::FailedToShow, lastRequestedInterstitialPlacementName, error);
}

void AdmobAdProvider::OnRewardedClosed() {
  shouldLoadNewRewardedVideoAd = true;
  // The reward callback must have come before the close. If it did, success is called and Closed
  // carries no error. If not, failure is called and Closed carries the same error, so listeners
  // can tell the two apart.
  std::optional<AdError> error;
  if (hasEarnedReward) {
    Log("Rewarded video closed with reward");
    CallSuccess(AdType::RewardedVideo);
  } else {
    Log("Rewarded video closed without reward");
    error = AdError("Rewarded Video has been closed without reward", ProviderName, lastRequestedRewardedVideoPlacementName);
    CallFailure(AdType::RewardedVideo, *error);
  }
  Report(AdType::RewardedVideo, AdEvent::Closed, lastRequestedRewardedVideoPlacementName, error);
  hasEarnedReward = false;
}

void AdmobAdProvider::OnRewardedShowFailed(const admob::AdError& e) {
  shouldLoadNewRewardedVideoAd = true;
  hasEarnedReward = false;
  const AdError error(e.GetMessage(), ProviderName, lastRequestedRewardedVideoPlacementName);
  Log("Failed to show rewarded video ad: " + e.GetMessage(), AdLogType::Error);
  FailShow(AdType::RewardedVideo, error);
  Report(AdType::RewardedVideo, AdEvent::FailedToShow, lastRequestedRewardedVideoPlacementName, error);
}

// A show request for an app-open ad completes like the others: success on close, failure on a
// failed show.
void AdmobAdProvider::OnAppOpenClosed() {
  // The state is settled and the ad discarded before listeners are told, so they no longer find an
  // app-open ad on screen. Finished comes last, after the show's own result.
  ClearFirstSession();
  hasAppOpenAdShown = true;
  isShowingAppOpenAd = false;
  Discard(appOpenAd);
  Log("app open ad closed");
  CallSuccess(AdType::AppOpen);
  Report(AdType::AppOpen, AdEvent::Closed, appOpenPlacementID);
  ReportAppOpenFinished();
}

void AdmobAdProvider::OnAppOpenShowFailed(const admob::AdError& e) {
  ClearFirstSession();
  hasAppOpenAdShown = false;
  isShowingAppOpenAd = false;
  const AdError error(e.GetMessage(), ProviderName, appOpenPlacementID);
  Discard(appOpenAd);
  Log("Failed to show app open ad: " + e.GetMessage(), AdLogType::Error);
  FailShow(AdType::AppOpen, error);
  Report(AdType::AppOpen, AdEvent::FailedToShow, appOpenPlacementID, error);
  ReportAppOpenFinished();
}

void AdmobAdProvider::ReportFailedToLoad(AdType type, const std::string& message, const std::string& adUnitId) {
  Report(type, AdEvent::FailedToLoad, adUnitId, AdError(message, ProviderName, adUnitId));
}

void AdmobAdProvider::ReportPaid(AdType type, const std::string& adUnitId, const admob::AdValue& value) {
  Log("New impression data received");
  // The event is reported under the ad unit id, not under the placement name given to the show
  // call.
  AdEventInfo info(type, AdEvent::Paid);
  info.placementName = adUnitId;
  info.admobImpressionData = value;
  Report(std::move(info));
}

// Marks the end of the app-open stage. It is sent when app-open ads are disabled, skipped on the
// first session, fail to load, fail to show or close.
void AdmobAdProvider::ReportAppOpenFinished() { Report(AdType::AppOpen, AdEvent::Finished, appOpenPlacementID); }

void AdmobAdProvider::DisableBanners() {
  Log("Disabling banner ad ...");
  if (!_isInitialized || !_isBannerEnabled || !bannerAd) return;
  bannerAd->Hide();
  // Hiding alone would leave the banner for ShowBannerAd to bring back. Discarding it empties
  // bannerAd, and the lowered flag keeps LoadBannerAd from creating another.
  Discard(bannerAd);
  shouldLoadNewBannerAd = false;
  SetBannerSpace(false);
  Log("Banner ad disabled");
}

void AdmobAdProvider::HideBanners() {
  Log("Hiding banner ad ...");
  if (!_isInitialized || !_isBannerEnabled || !bannerAd) return;
  bannerAd->Hide();
  SetBannerSpace(false);
  Log("Banner ad is hidden now");
}

}  // namespace Orvane
