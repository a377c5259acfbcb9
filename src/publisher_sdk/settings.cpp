/*
 * Loads the SDK's settings from a JSON resource and keeps one mutable record in a slot that
 * Instance, Replace and Forget share. Load parses the file, lets Reflect carry the values into a
 * default record through a JSON reader, logs what did not fit, and finally has RefuseOutOfRange
 * reset unusable cooldowns. The Reflect methods bind JSON keys to members, with nested records
 * bound by their own Reflect. The getters at the end answer from the loaded record and log a
 * message when they have to fall back.
 */
#include "publisher_sdk/settings.h"

#include <cmath>
#include <sstream>

#include "engine/assets/json_reader.h"
#include "engine/assets/json_values.h"
#include "engine/assets/resources.h"
#include "engine/platform/log.h"
#include "engine/storage/outside_json.h"
#include "publisher_sdk/orvane_logger.h"

namespace Orvane {
namespace {
constexpr const char* kSettingsTag = "Settings";
}

// The strings are the keys looked up in the resource. Renaming one here makes existing files lose
// that value, and the field then stays at its default. RefuseOutOfRange spells
// interstitialCooldown again in its pointers, so the two must change together.
void OrvaneJusttrackTestGroupSettings::Reflect(engine::FieldVisitor& v) {
  v.Field("isAdQualitySDKEnabled", isAdQualitySDKEnabled);
  v.Field("isBannerEnabled", isBannerEnabled);
  v.Field("isInterstitialEnabled", isInterstitialEnabled);
  v.Field("interstitialCooldown", interstitialCooldown);
  v.Field("isRewardedVideoEnabled", isRewardedVideoEnabled);
  v.Field("isAppOpenEnabled", isAppOpenEnabled);
  v.Field("isOfferwallEnabled", isOfferwallEnabled);
  v.Field("isAdmobOnlyBanner", isAdmobOnlyBanner);
  v.Field("isInternetConnectionCheckEnabled", isInternetConnectionCheckEnabled);
  v.Field("shouldCheckInternetOnInitialization", shouldCheckInternetOnInitialization);
  v.Field("shouldCheckInternetOnLevelEvents", shouldCheckInternetOnLevelEvents);
}

// The ids of both platforms are bound, so a file that carries iOS ids is read without leaving
// those keys unclaimed, even though the getters answer with the Android ones.
void AdProviderSettings::Reflect(engine::FieldVisitor& v) {
  v.Field("AppIdAndroid", AppIdAndroid);
  v.Field("bannerPlacementIdAndroid", bannerPlacementIdAndroid);
  v.Field("interstitialPlacementIdAndroid", interstitialPlacementIdAndroid);
  v.Field("rewardedVideoPlacementIdAndroid", rewardedVideoPlacementIdAndroid);
  v.Field("appOpenPlacementIdAndroid", appOpenPlacementIdAndroid);
  v.Field("AppIdIOS", AppIdIOS);
  v.Field("bannerPlacementIdIOS", bannerPlacementIdIOS);
  v.Field("interstitialPlacementIdIOS", interstitialPlacementIdIOS);
  v.Field("rewardedVideoPlacementIdIOS", rewardedVideoPlacementIdIOS);
  v.Field("appOpenPlacementIdIOS", appOpenPlacementIdIOS);
}

void InternetConnectionSettings::Reflect(engine::FieldVisitor& v) {
  v.Field("internetConnectionPanelTitle", internetConnectionPanelTitle);
  v.Field("internetConnectionPanelDescription", internetConnectionPanelDescription);
  v.Field("isUsingCustomPrefab", isUsingCustomPrefab);
  v.Field("customInternetConnectionPanelPrefab", customInternetConnectionPanelPrefab);
  v.Field("connectivityCheckUrl", connectivityCheckUrl);
}

// The keys of the three test groups and of tellixFeedbackCooldown also appear in the JSON pointers
// of RefuseOutOfRange; a key renamed only here would make its warning report "none" instead of the
// value found.
void Settings::Reflect(engine::FieldVisitor& v) {
  v.Field("facebookAppID", facebookAppID);
  v.Field("facebookClientToken", facebookClientToken);
  v.Field("justTrackAndroidToken", justTrackAndroidToken);
  v.Field("justTrackIOSToken", justTrackIOSToken);
  v.Field("isFirebaseRemoteConfigEnabled", isFirebaseRemoteConfigEnabled);
  v.Field("editorTestGroupID", editorTestGroupID);
  v.Field("useEditorTestGroupSettingsOnBuild", useEditorTestGroupSettingsOnBuild);
  v.Field("testGroup1Settings", testGroup1Settings);
  v.Field("testGroup2Settings", testGroup2Settings);
  v.Field("testGroup3Settings", testGroup3Settings);
  v.Field("ironsourceSettings", ironsourceSettings);
  v.Field("admobSettings", admobSettings);
  v.Field("isDebuggingEnabled", isDebuggingEnabled);
  v.Field("isTellixFeedbackEnabled", isTellixFeedbackEnabled);
  v.Field("tellixFeedbackToken", tellixFeedbackToken);
  v.Field("tellixFeedbackCooldown", tellixFeedbackCooldown);
  v.Field("internetConnectionSettings", internetConnectionSettings);
  v.Field("privacyPolicyUrl", privacyPolicyUrl);
  v.Field("termsOfServiceUrl", termsOfServiceUrl);
  v.Field("feedbackApiUrl", feedbackApiUrl);
  v.Field("feedbackCaFile", feedbackCaFile);
}

// The static sits inside the function, so it is built on the first call and can be used from other
// static initializers whatever their order.
std::unique_ptr<Settings>& Settings::Slot() {
  static std::unique_ptr<Settings> settings;
  return settings;
}

// The reference stays valid until Replace or Forget destroys the record, so it should be fetched
// again after either of them.
Settings& Settings::Instance() {
  auto& slot = Slot();
  // A private record: the remote cooldown update writes into the active group's settings.
  if (!slot) slot = std::make_unique<Settings>(Load());
  return *slot;
}

// Field by field: a field that does not fit takes its default and the others keep their values.
// The warnings go to the engine's log, since the SDK's own log is switched on by this very record.
Settings Settings::Load() {
  const std::string source = engine::Resources::SourceName(kResourcePath);
  std::string error;
  const std::optional<nlohmann::json> json =
      engine::ReadOutsideJsonFile(engine::Resources::FileOf(kResourcePath), &error, {.allowComments = true});
  // Two cases end here: the file gave no JSON, or it gave something other than an object, such as
  // an array. Only the second needs its error text made here. If the reader gave no JSON and no
  // error text, the engine's log gets nothing and only the SDK warning below is written.
  if (!json || !json->is_object()) {
    if (json) error = engine::Expected("an object", *json);
    if (!error.empty()) engine::Log::Error(source + ": " + error + "; every setting takes its default");
    OrvaneLogger::Log(kSettingsTag, "Settings not found in Resources. Creating a temporary instance with default values.",
                      AdLogType::Warn);
    return Settings();
  }
  // Reading starts from a record of defaults, so a key absent from the file simply leaves its
  // member as it was built, for example 30 seconds for interstitialCooldown.
  Settings settings;
  engine::ReadContext context(source);
  engine::JsonReader reader(*json, "", context);
  settings.Reflect(reader);
  // This has to follow Reflect, because a key counts as claimed only once a field has asked for
  // it.
  reader.WarnUnclaimed();
  if (engine::Result<void> read = context.Outcome(); !read) {
    // The outcome packs its problems into one text, one to a line; splitting it gives each field a
    // warning of its own.
    std::istringstream lines(read.error());
    for (std::string line; std::getline(lines, line);) engine::Log::Warn(line + "; the field keeps its default");
  }
  // The range check comes last because it judges the values already read. It gets the JSON as
  // well, so that a warning can quote what the file really says.
  settings.RefuseOutOfRange(*json, context);
  return settings;
}

void Settings::RefuseOutOfRange(const nlohmann::json& json, const engine::ReadContext& context) {
  const Settings defaults;
  // The value is a reference into this record, so resetting it through the table changes the
  // member itself. The pointer names the same field in the JSON and serves both the warning and
  // the lookup.
  struct Seconds {
    const char* pointer;
    float& value;
    float fallback;
  };
  const Seconds fields[] = {
      {"/testGroup1Settings/interstitialCooldown", testGroup1Settings.interstitialCooldown,
       defaults.testGroup1Settings.interstitialCooldown},
      {"/testGroup2Settings/interstitialCooldown", testGroup2Settings.interstitialCooldown,
       defaults.testGroup2Settings.interstitialCooldown},
      {"/testGroup3Settings/interstitialCooldown", testGroup3Settings.interstitialCooldown,
       defaults.testGroup3Settings.interstitialCooldown},
      {"/tellixFeedbackCooldown", tellixFeedbackCooldown, defaults.tellixFeedbackCooldown},
  };
  for (const Seconds& field : fields) {
    // Both ends are allowed: 0 and 86400 pass, while -5 or 90000 is refused, and so is an infinity
    // or NaN. A refused test group cooldown goes back to 30 seconds and a refused feedback
    // cooldown to 60.
    if (std::isfinite(field.value) && field.value >= 0 && field.value <= kMaxSeconds) continue;
    const nlohmann::json::json_pointer pointer(field.pointer);
    // The contains test guards the lookup, since at() throws for a pointer that leads nowhere.
    context.Warn(field.pointer, "expected seconds from 0 to " + std::to_string(int(kMaxSeconds)) + ", found " +
                                    (json.contains(pointer) ? json.at(pointer).dump() : "none") +
                                    "; the field keeps its default");
    field.value = field.fallback;
  }
}

// The previous record is destroyed, and with it every reference that Instance or
// GetTestGroupSettings handed out.
void Settings::Replace(Settings settings) { Slot() = std::make_unique<Settings>(std::move(settings)); }
void Settings::Forget() { Slot().reset(); }

// The switch is tested before the token, so a token left in the file is not handed out while the
// feature is off. Both refusals return an empty string, and only the log tells them apart.
std::string Settings::GetTellixFeedbackToken() const {
  if (!isTellixFeedbackEnabled) {
    OrvaneLogger::Log(kSettingsTag, "Attempted to access Tellix ID while Tellix is disabled. Returning null.", AdLogType::Warn);
    return {};
  }
  if (tellixFeedbackToken.empty()) {
    OrvaneLogger::Log(kSettingsTag, "Tellix Token Is Null Or Empty", AdLogType::Error);
    return {};
  }
  return tellixFeedbackToken;
}

// The answer is a reference into the record, so whatever a caller writes to it is seen by later
// callers. An id such as 0 or 4 shares group 1's record, and writes through it change group 1.
OrvaneJusttrackTestGroupSettings& Settings::GetTestGroupSettings(int id) {
  switch (id) {
    case 1: return testGroup1Settings;
    case 2: return testGroup2Settings;
    case 3: return testGroup3Settings;
    default:
      OrvaneLogger::Log(kSettingsTag,
                        "Entered EditorTestGroupSettings value is invalid. Defaulting to group 1 and returning "
                        "TestGroup1Settings.",
                        AdLogType::Warn);
      return testGroup1Settings;
  }
}

}  // namespace Orvane
