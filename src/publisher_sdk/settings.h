#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/field_visitor.h"

namespace engine {
class ReadContext;
}

namespace Orvane {

// Switches of one A/B test group.
struct OrvaneJusttrackTestGroupSettings {
  bool isAdQualitySDKEnabled = false;
  bool isBannerEnabled = true;
  bool isInterstitialEnabled = true;
  float interstitialCooldown = 30.0f;  // seconds of unscaled time; the remote cooldown may replace it
  bool isRewardedVideoEnabled = true;
  bool isAppOpenEnabled = false;
  bool isOfferwallEnabled = true;
  bool isAdmobOnlyBanner = false;
  bool isInternetConnectionCheckEnabled = false;
  bool shouldCheckInternetOnInitialization = false;
  bool shouldCheckInternetOnLevelEvents = false;

  void Reflect(engine::FieldVisitor& v);
};

// Ids of one ad network. The getters answer with the Android values.
struct AdProviderSettings {
  std::string AppIdAndroid;
  std::string bannerPlacementIdAndroid;
  std::string interstitialPlacementIdAndroid;
  std::string rewardedVideoPlacementIdAndroid;
  std::string appOpenPlacementIdAndroid;
  std::string AppIdIOS;
  std::string bannerPlacementIdIOS;
  std::string interstitialPlacementIdIOS;
  std::string rewardedVideoPlacementIdIOS;
  std::string appOpenPlacementIdIOS;

  const std::string& GetAppID() const { return AppIdAndroid; }
  const std::string& GetBannerPlacementID() const { return bannerPlacementIdAndroid; }
  const std::string& GetInterstitialPlacementID() const { return interstitialPlacementIdAndroid; }
  const std::string& GetRewardedVideoPlacementID() const { return rewardedVideoPlacementIdAndroid; }
  const std::string& GetAppOpenPlacementID() const { return appOpenPlacementIdAndroid; }
  bool ShouldInitialize() const { return !AppIdAndroid.empty(); }

  void Reflect(engine::FieldVisitor& v);
};

// Texts and panel choice of the no-internet screen; the panel template is a resource path.
struct InternetConnectionSettings {
  std::string internetConnectionPanelTitle;
  std::string internetConnectionPanelDescription;
  bool isUsingCustomPrefab = false;
  std::string customInternetConnectionPanelPrefab;
  std::string connectivityCheckUrl;  // asked by the connectivity check; empty: assume online

  const std::string& InternetConnectionPanelTitle() const { return internetConnectionPanelTitle; }
  const std::string& InternetConnectionPanelDescription() const { return internetConnectionPanelDescription; }
  bool IsUsingCustomPrefab() const { return isUsingCustomPrefab; }
  const std::string& CustomInternetConnectionPanelPrefab() const { return customInternetConnectionPanelPrefab; }

  void Reflect(engine::FieldVisitor& v);
};

// The SDK's configuration record, loaded from the resource "OrvaneSDK/Settings". Every id and
// token lives in that resource only; none is ever written to a log.
class Settings {
 public:
  static constexpr const char* kResourcePath = "OrvaneSDK/Settings";
  static constexpr float kMaxSeconds = 24 * 60 * 60;  // cooldowns above a day are refused

  // Loaded on first use and kept; a fresh record when the resource cannot be read. A field that
  // is of the wrong type or out of range takes its default, with a warning in the engine's log.
  static Settings& Instance();
  // Tests: use this record from now on / load the resource again on next use.
  static void Replace(Settings settings);
  static void Forget();

  std::string facebookAppID;
  std::string facebookClientToken;
  std::string justTrackAndroidToken;
  std::string justTrackIOSToken;
  bool isFirebaseRemoteConfigEnabled = false;
  int editorTestGroupID = 1;
  bool useEditorTestGroupSettingsOnBuild = false;
  OrvaneJusttrackTestGroupSettings testGroup1Settings;
  OrvaneJusttrackTestGroupSettings testGroup2Settings;
  OrvaneJusttrackTestGroupSettings testGroup3Settings;
  AdProviderSettings ironsourceSettings;
  AdProviderSettings admobSettings;
  bool isDebuggingEnabled = false;
  bool isTellixFeedbackEnabled = false;
  std::string tellixFeedbackToken;
  float tellixFeedbackCooldown = 60.0f;
  Orvane::InternetConnectionSettings internetConnectionSettings;
  std::string privacyPolicyUrl;
  std::string termsOfServiceUrl;
  std::string feedbackApiUrl;  // https only: the report carries the feedback token
  std::string feedbackCaFile;  // certificate authorities trusted for feedbackApiUrl; empty: the system's

  int EditorTestGroupID() const { return editorTestGroupID; }
  Orvane::InternetConnectionSettings& InternetConnectionSettings() { return internetConnectionSettings; }
  float TellixFeedbackCooldown() const { return tellixFeedbackCooldown; }
  bool IsTellixFeedbackEnabled() const { return isTellixFeedbackEnabled; }
  // Empty (with a logged reason) while the feature is off or no token is set.
  std::string GetTellixFeedbackToken() const;
  // 1, 2 or 3; any other id answers with group 1 (and a warning).
  OrvaneJusttrackTestGroupSettings& GetTestGroupSettings(int id);

  void Reflect(engine::FieldVisitor& v);

 private:
  static std::unique_ptr<Settings>& Slot();
  static Settings Load();
  void RefuseOutOfRange(const nlohmann::json& json, const engine::ReadContext& context);
};

}  // namespace Orvane
