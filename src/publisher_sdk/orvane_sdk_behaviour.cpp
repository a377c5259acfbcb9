/*
 * Runs the SDK's start-up as a chain and then passes ad requests to the ad manager. Awake claims
 * the single instance and starts the managers; the test group, found at once or through a
 * callback, picks the settings record and starts the consent step; the end of consent adds the ad
 * providers and initializes the ad manager. Until a settings record is resolved, the availability
 * queries answer false. Results reach the game through static callback lists, which exist
 * independently of the object.
 */
#include "publisher_sdk/orvane_sdk_behaviour.h"

#include <cctype>

#include "engine/assets/templates.h"
#include "engine/core/owned_callback.h"
#include "engine/platform/browser.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/vendors/facebook/facebook_sdk.h"
#include "publisher_sdk/ads/ad_manager.h"
#include "publisher_sdk/compliance/orvane_google_consent_manager.h"
#include "publisher_sdk/settings.h"
#include "publisher_sdk/tracking/orvane_just_track_manager.h"

namespace Orvane {
namespace {
constexpr const char* kSdkTag = "OrvaneSDK";
constexpr const char* kJustTrackTag = "JustTrack";
}  // namespace

void OrvaneSDKBehaviour::Awake() {
  // A second copy removes itself and must return here, or it would start all the managers again.
  if (_instance && _instance.get() != this) {
    engine::Log::Warn("OrvaneSDK: Multiple instances detected, destroying self.");
    engine::Destroy(&gameObject());
    return;
  }
  // Set before Initialize, because the group can be found during that call and its subscribers may
  // come back through Instance().
  _instance = this;
  engine::DontDestroyOnLoad(&gameObject());
  Initialize();
}

void OrvaneSDKBehaviour::OnDestroy() {
  // A destroyed duplicate also gets here; only the registered object may clear the pointer, or the
  // live SDK would become unreachable.
  if (_instance.get() != this) return;
  _instance = nullptr;
}

void OrvaneSDKBehaviour::Initialize() {
  Settings& settings = Settings::Instance();
  // A starting value: the manual path keeps it, the backend's answer replaces it, and settings
  // asked for before that answer are resolved from it.
  ActiveTestGroupID = settings.editorTestGroupID;
  // Has to come before the first Log call below; logging is off by default, so the session id line
  // would be lost.
  OrvaneLogger::SetLoggingEnabled(settings.isDebuggingEnabled);
  lastInterstitialShowTime = 0;  // the run starts now

  _sessionIdProvider = std::make_unique<LocalSessionIdProvider>();
  Log(kSdkTag, "Session id generated: " + _sessionIdProvider->GetSessionId());

  StartFirebase();
  Instantiate(BannerWhiteSpaceResource);
  StartFacebook();

  AdManager* adManager = gameObject().AddComponent<AdManager>();
  _adManager = adManager;
  // Looks the tracker up when an event arrives rather than capturing it, since the tracker may not
  // be added until further down.
  adManager->OnTrackAdEvent = [](const AdEventInfo& info) {
    if (OrvaneJustTrackManager* tracker = OrvaneJustTrackManager::Instance()) tracker->LogAdEvent(info, false);
  };
  adManager->OnResetInterstitialTime = engine::OwnedCallback(*this, [this] { ResetInterstitialTime(); });

  // An existing tracker is reused. It is initialized before RequestTestGroup, which may ask it for
  // the group.
  if (!OrvaneJustTrackManager::Instance()) gameObject().AddComponent<OrvaneJustTrackManager>();
  OrvaneJustTrackManager::Instance()->Initialize();

  RequestTestGroup();
}

void OrvaneSDKBehaviour::StartFirebase() {
  IFirebaseManager* firebase = SdkModules::Firebase(&gameObject());
  if (!firebase) {
    engine::Log::Warn("OrvaneSDK: no Firebase manager in this build; Firebase is not started");
    return;
  }
  // The handlers are set before InitializeFirebase, so a result delivered during that call is not
  // lost. The first two only forward to static lists and need no SDK object.
  firebase->OnInitialized() = [](bool ok) { OnFirebaseInitialized.Invoke(ok); };
  firebase->OnFirebaseInstallationTokenReceived() = [](const std::string& token) {
    OnFirebaseInstallationTokenReceived.Invoke(token);
  };
  firebase->OnRemoteConfigFetched() =
      engine::OwnedCallback(*this, [this](const RemoteConfigParameters* parameters) { HandleRemoteConfigData(parameters); });
  firebase->InitializeFirebase(Settings::Instance().isFirebaseRemoteConfigEnabled);
}

void OrvaneSDKBehaviour::StartFacebook() {
  namespace fb = engine::vendors::facebook;
  const Settings& settings = Settings::Instance();
  // Both values are required; if either is empty, Facebook stays off.
  if (settings.facebookAppID.empty() || settings.facebookClientToken.empty()) return;
  // Activation needs an initialized SDK, so on a first start it waits for the Init callback.
  if (fb::FB::IsInitialized()) fb::FB::ActivateApp();
  else fb::FB::Init(settings.facebookAppID, settings.facebookClientToken, [] { fb::FB::ActivateApp(); });
}

void OrvaneSDKBehaviour::Instantiate(const char* resourcePath) const {
  // A missing template is logged by the cache; the SDK goes on without that screen.
  auto original = engine::Runtime::Current().Service<engine::TemplateCache>().Load(resourcePath);
  if (original) engine::Instantiate(**original);
}

void OrvaneSDKBehaviour::RequestTestGroup() {
  // On this path the group is found inside Awake, so anyone who subscribes to OnTestGroupFound
  // after that misses it. On the other path the chain goes on only when the tracker calls back.
  if (Settings::Instance().useEditorTestGroupSettingsOnBuild) {
    Log(kJustTrackTag, "Setting test group id manually to: " + std::to_string(ActiveTestGroupID));
    OnTestGroupIdFound();
    return;
  }
  Log(kJustTrackTag, "Fetching test group ID from JustTrack backend ...");
  OrvaneJustTrackManager::Instance()->FetchTestGroupID(engine::OwnedCallback(*this, [this](int group) {
    ActiveTestGroupID = group;
    OnTestGroupIdFound();
  }));
}

void OrvaneSDKBehaviour::OnTestGroupIdFound() {
  // Start-up goes on from here once only; a repeated answer would otherwise create a second
  // overlay and ask for consent again.
  if (testGroupFound_) return;
  testGroupFound_ = true;
  Settings& settings = Settings::Instance();
  // Ids 3 and 2 have their own records and any other id falls back to group 1, so 0 or 7 gets
  // testGroup1Settings. This is set before the event fires, so subscribers already read the final
  // record.
  _activeTestGroupSettings = ActiveTestGroupID == 3   ? &settings.testGroup3Settings
                             : ActiveTestGroupID == 2 ? &settings.testGroup2Settings
                                                      : &settings.testGroup1Settings;
  OnTestGroupFound.Invoke(ActiveTestGroupID);
  Log(kJustTrackTag, "Got the test group ID: " + std::to_string(ActiveTestGroupID));
  Instantiate(SdkUiManagerResource);
  RequestGoogleConsent();
  CheckInternetOnInitialization();
}

// The manager is created once and kept, because ShowPrivacyOptionForm uses the same one later. Ad
// providers wait for its callback, so no ad code starts before the consent step has finished.
void OrvaneSDKBehaviour::RequestGoogleConsent() {
  if (!_consentManager) _consentManager = std::make_shared<OrvaneGoogleConsentManager>();
  _consentManager->Request(engine::OwnedCallback(*this, [this] { InitializeAdProviders(); }));
}

void OrvaneSDKBehaviour::CheckInternetOnInitialization() {
  if (!ActiveTestGroupSettings().isInternetConnectionCheckEnabled) return;
  IInternetConnectionController* controller = SdkModules::InternetConnectionController();
  if (!controller) {
    engine::Log::Error("InternetConnectionController is Null.");
    return;
  }
  controller->CheckInternetOnInitialization();
}

// Each early return leaves the ad manager without providers and uninitialized. On the full path
// the order is tracker settings, providers, callbacks, then Initialize.
void OrvaneSDKBehaviour::InitializeAdProviders() {
  const Settings& settings = Settings::Instance();
  if (!settings.ironsourceSettings.ShouldInitialize()) return;
  auto& addAdProviders = SdkModules::Get().addAdProviders;
  // An unset hook gives an empty AdProviders, which the next check catches.
  const AdProviders providers = addAdProviders ? addAdProviders(gameObject()) : AdProviders{};
  // Both providers are required, even if the group's formats would use only one of them.
  if (!providers.ironsource || !providers.admob) {
    engine::Log::Error("OrvaneSDK: this build has no ad providers; ads stay off");
    return;
  }
  OrvaneJusttrackTestGroupSettings& group = ActiveTestGroupSettings();
  OrvaneJustTrackManager::Instance()->SetJustTrackIronSourceSettings(group);

  AdManager& ads = *_adManager;
  if (group.isBannerEnabled) {
    // AdMob serves the banner only when the group asks for it and an Android placement id is set.
    // With isAdmobOnlyBanner true and an empty id, the banner goes to ironSource.
    const bool admobBanner = group.isAdmobOnlyBanner && !settings.admobSettings.bannerPlacementIdAndroid.empty();
    ads.AddAdProvider(AdType::Banner, admobBanner ? providers.admob : providers.ironsource);
  }
  if (group.isInterstitialEnabled) ads.AddAdProvider(AdType::Interstitial, providers.ironsource);
  if (group.isRewardedVideoEnabled) ads.AddAdProvider(AdType::RewardedVideo, providers.ironsource);
  if (group.isAppOpenEnabled) ads.AddAdProvider(AdType::AppOpen, providers.admob);

  // The callbacks are attached before Initialize, so events raised while it runs already have a
  // receiver.
  ads.OnPaid = engine::OwnedCallback(*this, [this](const AdEventInfo& info) { HandleImpressionData(&info); });
  // The subscribers of this moment: later ones are not seen by the ad manager.
  ads.OnLoad = [subscribers = OnAdAvailable](const AdEventInfo& info) mutable { subscribers.Invoke(info); };
  ads.OnAppOpenFinished = [subscribers = OnAppOpenAdFinished](const AdEventInfo* info) mutable {
    subscribers.Invoke(info);
  };
  ads.Initialize(group.isAdQualitySDKEnabled);
}

OrvaneJusttrackTestGroupSettings& OrvaneSDKBehaviour::ActiveTestGroupSettings() {
  // Before the group is known this uses the starting id. OnTestGroupIdFound later moves the
  // pointer, so a reference kept from an early call may belong to another group.
  if (!_activeTestGroupSettings) _activeTestGroupSettings = &Settings::Instance().GetTestGroupSettings(ActiveTestGroupID);
  return *_activeTestGroupSettings;
}

AdManager* OrvaneSDKBehaviour::adManager() const { return _adManager.get(); }

bool OrvaneSDKBehaviour::IsShowingAd() const { return _adManager && _adManager->IsShowingAd(); }

// Tests the pointer instead of calling ActiveTestGroupSettings(), so a query neither resolves a
// record nor reports an ad before one is there. A format switched off for the group is unavailable
// even if an ad is loaded. The two queries below work the same way.
bool OrvaneSDKBehaviour::IsInterstitialAvailable() const {
  return _activeTestGroupSettings && _activeTestGroupSettings->isInterstitialEnabled && _adManager &&
         _adManager->IsAdAvailable(AdType::Interstitial);
}

bool OrvaneSDKBehaviour::IsRewardedVideoAvailable() const {
  return _activeTestGroupSettings && _activeTestGroupSettings->isRewardedVideoEnabled && _adManager &&
         _adManager->IsAdAvailable(AdType::RewardedVideo);
}

bool OrvaneSDKBehaviour::IsAppOpenAvailable() const {
  return _activeTestGroupSettings && _activeTestGroupSettings->isAppOpenEnabled && _adManager &&
         _adManager->IsAdAvailable(AdType::AppOpen);
}

std::string OrvaneSDKBehaviour::GetSessionId() const {
  if (!_sessionIdProvider) {
    Log(kSdkTag, "Session Id provider not initialized yet");
    return {};
  }
  return _sessionIdProvider->GetSessionId();
}

void OrvaneSDKBehaviour::ShowPrivacyOptionForm(std::function<void()> onCompleted) {
  if (!_consentManager) {
    // The consent step has not begun: there is no form to show yet; the caller goes on.
    Log(kSdkTag, "Privacy options requested before the consent step started", AdLogType::Warn);
    // Called so that a caller waiting for the form to close is not left hanging.
    if (onCompleted) onCompleted();
    return;
  }
  _consentManager->ShowPrivacyOptionForm(std::move(onCompleted));
}

// Uses _adManager unchecked, as do the show, load and banner calls below: they need Initialize to
// have added it.
void OrvaneSDKBehaviour::ShowInterstitial(const std::string& placement, Action onSuccess, AdErrorAction onFailure) {
  _adManager->ShowAd(AdType::Interstitial, placement, std::move(onSuccess), std::move(onFailure));
}

void OrvaneSDKBehaviour::ShowRewardedVideo(const std::string& placement, Action onSuccess, AdErrorAction onFailure) {
  // Stored before the show, so code that runs during ShowAd already sees the new placement.
  activeRewardedVideoPlacementName = placement;
  _adManager->ShowAd(AdType::RewardedVideo, placement, std::move(onSuccess), std::move(onFailure));
}

void OrvaneSDKBehaviour::ShowAppOpenAd(const std::string& placement, Action onSuccess, AdErrorAction onFailure) {
  _adManager->ShowAd(AdType::AppOpen, placement, std::move(onSuccess), std::move(onFailure));
}

void OrvaneSDKBehaviour::LoadInterstitialAd() { _adManager->LoadAd(AdType::Interstitial); }
void OrvaneSDKBehaviour::LoadRewardedVideoAd() { _adManager->LoadAd(AdType::RewardedVideo); }
void OrvaneSDKBehaviour::DisableBanners() { _adManager->DisableBanners(); }
void OrvaneSDKBehaviour::HideBanners() { _adManager->HideBanners(); }
void OrvaneSDKBehaviour::ShowBanners() { _adManager->ShowBanners(); }

void OrvaneSDKBehaviour::ResetInterstitialTime() {
  // Must be the same unscaled clock that IsInterstitialCooldownReady compares against.
  lastInterstitialShowTime = engine::Runtime::Current().time().unscaledTime();
}

bool OrvaneSDKBehaviour::IsValidURL(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Comparing "://" also guarantees that hostStart is not past the end, which substr below needs.
  if (scheme != "https" || url.compare(colon, 3, "://") != 0) return false;
  const size_t hostStart = colon + 3;
  const size_t hostEnd = url.find_first_of("/?#", hostStart);
  const std::string host = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
  if (host.empty() || host.front() == ':') return false;
  // Covers the whole URL, path and query included. The unsigned type matters: as negative chars,
  // UTF-8 bytes would compare below the space and be refused.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

void OrvaneSDKBehaviour::OpenURL(const std::string& url) const {
  if (!IsValidURL(url)) {
    Log(kSdkTag, "Invalid URL provided", AdLogType::Error);
    return;
  }
  engine::Browser::OpenURL(url);
}

void OrvaneSDKBehaviour::ClearStaticEvents() {
  OnTestGroupFound.Clear();
  OnFirebaseInitialized.Clear();
  OnFirebaseInstallationTokenReceived.Clear();
  OnFirebaseRemoteConfigFetched.Clear();
  OnAdAvailable.Clear();
  OnAppOpenAdFinished.Clear();
}

}  // namespace Orvane
