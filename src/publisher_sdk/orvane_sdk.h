#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/callback_list.h"
#include "publisher_sdk/ads/ad_types.h"
#include "publisher_sdk/sdk_modules.h"
#include "publisher_sdk/tracking/basic_game_progression_action.h"
#include "publisher_sdk/tracking/orvane_tracking_events.h"

namespace Orvane {

struct OrvaneJusttrackTestGroupSettings;

// The game's one way into the publisher SDK. Every operation checks for the SDK object and
// forwards to it or to one of its managers; before the SDK object exists, queries answer
// "nothing" and requests complete as refused.
class OrvaneSDK {
 public:
  static constexpr double REWARDED_AD_TIMEOUT_DURATION = 5.0;
  static constexpr const char* kLastLevelStartIndexReceivedKey = "LastLevelStartIndexReceived";

  // 0 without the SDK object.
  static int ActiveTestGroupIndex();
  // Null without the SDK object.
  static OrvaneJusttrackTestGroupSettings* ActiveTestGroupSettings();
  static int LastLevelStartIndexReceived();
  // Stores and saves the settings store at once.
  static void SetLastLevelStartIndexReceived(int level);

  class Tracking {
   public:
    using BasicGameProgressionAction = Orvane::BasicGameProgressionAction;
    static constexpr const char* Banner = "banner";
    static constexpr const char* Interstitial = "interstitial";
    static constexpr const char* Rewarded = "rewarded";

    static void TrackLevelStart(int levelID, const std::string& levelName = "", const std::string& currentProgress = "");
    static void TrackLevelComplete(int levelID, const std::string& levelName = "", const std::string& currentProgress = "");
    static void TrackLevelFail(int levelID, const std::string& levelName = "", const std::string& currentProgress = "");
    static void TrackProgress(BasicGameProgressionAction action, int levelID, const std::string& levelName,
                              const std::string& currentProgress);
    static void TrackCustomProgression(const OrvaneCustomProgressionEvent& event, std::optional<int64_t> duration = {});
    static void TrackEvent(const std::string& eventName);
    static void TrackEvent(const std::string& eventName, const TrackingDimensions& dimensions,
                           std::optional<int64_t> duration = {});
    static void TrackEvent(const OrvaneCustomInGameEvent* event, std::optional<int64_t> duration = {});
    // "Level_<level>_<progress>" to Facebook for levels 1 to 5 and the tens up to 100.
    static void LogFacebookAppEvent(const std::string& progress, int level);
  };

  class Monetization {
   public:
    static IFirebaseManager::TokenHandler* OnFirebaseTokenReceived();
    static IFirebaseManager::MessageHandler* OnFirebaseMessageReceived();
    static engine::CallbackList<int>& OnTestGroupFound();
    static engine::CallbackList<bool>& OnFirebaseInitialized();
    static engine::CallbackList<const RemoteConfigParameters*>& OnFirebaseRemoteConfigFetched();
    static engine::CallbackList<const std::string&>& OnFirebaseInstallationTokenReceived();

    static bool IsInterstitialAvailable();
    static bool IsRewardedVideoAvailable();
    static bool IsAppOpenAvailable();
    static std::string GetFirebaseInstallationToken();
    static void DisableBanners();
    static void HideBanners();
    static void ShowBanners();
    // Strictly after the cooldown: at exactly last close + cooldown it is not ready.
    static bool IsInterstitialCooldownReady();
    static void LogAdRequestEvent(AdType type, const std::string& placementName);
    static void LogAdShowFailedEvent(AdType type, const std::string& placementName, const AdError& error);
    // Each request completes once: success or failure, from the ad manager or from the refusal here.
    static void ShowInterstitial(const std::string& placementName, Action onSuccess, AdErrorAction onFailure,
                                 bool ignoreInterval = false);
    static void ShowRewardedVideo(const std::string& placementName, Action onSuccess, AdErrorAction onFailure);
    static void ResetInterstitialTime();
    static void ReqeustCMP(std::function<void()> onCompleted);
  };

  class InternetConnectionChecker {
   public:
    // Null while no connectivity module is installed.
    static engine::CallbackList<bool>* OnInternetConnectionStatusChanged();
    static bool IsInternetConnected();
    static void CheckInternetConnection();
  };

  class Feedback {
   public:
    static bool IsCooldownReady();
    static void DisplayFeedbackPanel(const std::string& levelNumber);
  };

  class Compliance {
   public:
    static void OpenPrivacyPolicyURL();
    static void OpenTermsOfServiceURL();
  };

  class Session {
   public:
    // Empty without the SDK object.
    static std::string GetSessionId();
  };
};

}  // namespace Orvane
