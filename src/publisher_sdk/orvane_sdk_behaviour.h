#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/callback_list.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "publisher_sdk/ads/ad_types.h"
#include "publisher_sdk/orvane_logger.h"
#include "publisher_sdk/sdk_modules.h"
#include "publisher_sdk/session_id_provider.h"

namespace Orvane {

class AdManager;
class OrvaneGoogleConsentManager;
struct OrvaneJusttrackTestGroupSettings;

// The single persistent SDK object. It starts the SDK's managers in a fixed order at creation
// (session id, Firebase, banner spacer, Facebook, ad manager, attribution), then, once the A/B test
// group is known, the SDK overlay, the consent step and the connectivity check; the ad providers
// are created only when the consent step has finished.
class OrvaneSDKBehaviour : public engine::Component {
 public:
  static constexpr const char* OrvaneRemoteExperimentsKeyPrefix = "OrvaneExperiment_";
  static constexpr const char* OrvaneRemoteExperimentJustTrackEventName = "orvane_experiment";
  static constexpr const char* ExperimentNameKey = "experiment_name";
  static constexpr const char* TestGroupIdKey = "test_group_id";
  static constexpr const char* SessionIdKey = "session_id";
  static constexpr const char* ConsentInitRequestEventName = "s_cmp_init_request";
  static constexpr const char* ConsentShowRequestEventName = "s_cmp_show_request";
  static constexpr const char* ConsentClosedEventName = "s_cmp_closed";
  static constexpr const char* BannerWhiteSpaceResource = "BannerWhiteSpace";
  static constexpr const char* SdkUiManagerResource = "Prefabs/OrvaneSdkUiManager";

  void Awake() override;
  void OnDestroy() override;

  static OrvaneSDKBehaviour* Instance() { return _instance.get(); }

  // Static events.
  static inline engine::CallbackList<int> OnTestGroupFound;
  static inline engine::CallbackList<bool> OnFirebaseInitialized;
  static inline engine::CallbackList<const std::string&> OnFirebaseInstallationTokenReceived;
  static inline engine::CallbackList<const RemoteConfigParameters*> OnFirebaseRemoteConfigFetched;
  static inline engine::CallbackList<const AdEventInfo&> OnAdAvailable;
  static inline engine::CallbackList<const AdEventInfo*> OnAppOpenAdFinished;

  // Placement of the last interstitial request, and when the last interstitial or rewarded ad
  // closed (unscaled seconds; 0 at start, so the first interstitial waits a full cooldown).
  static inline std::string activeInterstitialVideoPlacementName;
  static inline double lastInterstitialShowTime = 0;

  int ActiveTestGroupID = 1;
  std::string activeRewardedVideoPlacementName;

  // The active group's record, resolved from the current id on first use.
  OrvaneJusttrackTestGroupSettings& ActiveTestGroupSettings();
  bool HasActiveTestGroupSettings() const { return _activeTestGroupSettings != nullptr; }
  AdManager* adManager() const;

  bool IsShowingAd() const;
  bool IsInterstitialAvailable() const;
  bool IsRewardedVideoAvailable() const;
  bool IsAppOpenAvailable() const;

  // Empty (logged) before the session id provider exists.
  std::string GetSessionId() const;

  void ShowPrivacyOptionForm(std::function<void()> onCompleted);
  void ShowInterstitial(const std::string& placement, Action onSuccess, AdErrorAction onFailure);
  void ShowRewardedVideo(const std::string& placement, Action onSuccess, AdErrorAction onFailure);
  void ShowAppOpenAd(const std::string& placement, Action onSuccess, AdErrorAction onFailure);
  void LoadInterstitialAd();
  void LoadRewardedVideoAd();
  void DisableBanners();
  void HideBanners();
  void ShowBanners();
  void ResetInterstitialTime();

  void OpenURL(const std::string& url) const;
  static bool IsValidURL(const std::string& url);
  static void Log(const std::string& tag, const std::string& message, AdLogType type = AdLogType::Debug) {
    OrvaneLogger::Log(tag, message, type);
  }

  // Remote configuration results (the Firebase manager's OnRemoteConfigFetched).
  void HandleRemoteConfigData(const RemoteConfigParameters* parameters);
  void ProcessExperimentsName();
  void UpdateCooldown(const RemoteConfigParameters* parameters, const UserAttributionData& data);
  // Revenue of a paid ad event (the ad manager's OnPaid).
  void HandleImpressionData(const AdEventInfo* info);
  // Revenues printed in the 1e-5 range become 0.0001; others pass unchanged.
  static double FixDouble(std::optional<double> revenue);

  // Tests: drops every subscriber of the static events.
  static void ClearStaticEvents();

 private:
  void Initialize();
  void StartFirebase();
  void StartFacebook();
  void RequestTestGroup();
  void OnTestGroupIdFound();
  void RequestGoogleConsent();
  void CheckInternetOnInitialization();
  void InitializeAdProviders();
  void Instantiate(const char* resourcePath) const;

  static inline engine::Ref<OrvaneSDKBehaviour> _instance;
  static inline std::unique_ptr<ISessionIdProvider> _sessionIdProvider;

  engine::Ref<AdManager> _adManager;
  std::shared_ptr<OrvaneGoogleConsentManager> _consentManager;
  OrvaneJusttrackTestGroupSettings* _activeTestGroupSettings = nullptr;
  bool testGroupFound_ = false;
};

}  // namespace Orvane
