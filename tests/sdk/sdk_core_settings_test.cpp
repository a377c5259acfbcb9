/*
 * Takes the SDK's settings record through loading, falling back and guarded reading, and checks
 * the switch of the SDK's own log. Settings::Instance() keeps the record it has read, so a test
 * that wants another source sets the read-only data folder and calls Settings::Forget() before
 * asking again. The fixture's settings member is a separate record: a test edits it first and
 * StartSdk() then runs with those values. What the SDK wrote is read back from the fixture's log
 * and from the event file.
 */
#include <fstream>

#include "engine/storage/read_file.h"
#include "publisher_sdk/orvane_sdk.h"
#include "sdk/sdk_core_fixture.h"

namespace Orvane::testing {
namespace {

// Every id and token of a settings record, by field.
std::vector<std::pair<std::string, std::string>> Secrets(const Settings& s) {
  // The field name travels with the value so that a failed check can say which field it was.
  std::vector<std::pair<std::string, std::string>> out = {{"facebookAppID", s.facebookAppID},
                                                          {"facebookClientToken", s.facebookClientToken},
                                                          {"justTrackAndroidToken", s.justTrackAndroidToken},
                                                          {"justTrackIOSToken", s.justTrackIOSToken},
                                                          {"tellixFeedbackToken", s.tellixFeedbackToken}};
  // The four app ids share one label, which makes nine entries in all.
  for (const auto* provider : {&s.ironsourceSettings, &s.admobSettings})
    for (const std::string* id : {&provider->AppIdAndroid, &provider->AppIdIOS})
      out.push_back({"app id", *id});
  return out;
}

class SdkSettings : public SdkTest {};

TEST_F(SdkSettings, IdsAndTokensComeOnlyFromTheResourceAndAreNeverLogged) {
  // Secrets copies the strings, so the pairs stay valid even when the temporary Settings is gone
  // before the first pass.
  for (const auto& [field, value] : Secrets(Settings{})) EXPECT_EQ(value, "") << field << " has a built-in value";

  engine::DataFolders::SetReadOnly(SHOPFLOOR_ASSETS_DIR);
  engine::Resources::Clear();
  // Without this, Instance() would hand back the record it already keeps and never look at the
  // folder set above.
  Settings::Forget();
  // A copy, so the values searched for at the end stay those of the resource, whatever start-up
  // does to the shared record.
  const Settings shipped = Settings::Instance();
  ASSERT_TRUE(shipped.isDebuggingEnabled) << "the check needs the SDK's own log switched on";
  settings = shipped;
  // With the fixed group off, start-up has to ask the attribution service for the group, which
  // brings that part of the log into the check.
  settings.useEditorTestGroupSettingsOnBuild = false;

  // A whole session with the modules this program is built with: start-up, consent, remote
  // values, level events, ads, the feedback token.
  SdkModules::Get() = SdkModules{};
  InstallSdkModules();
  StartSdk();
  // The form appears only once the test group is known, so time has to pass before its button can
  // be pressed.
  Seconds(3);
  Press("ConsentForm", "ConsentAcceptButton");
  OrvaneSDK::Tracking::TrackLevelStart(1);
  OrvaneSDK::Tracking::TrackLevelComplete(1);
  // The last argument passes over the interstitial cooldown, which may not have run out after
  // three seconds.
  OrvaneSDK::Monetization::ShowInterstitial("LevelEnd", nullptr, nullptr, true);
  (void)Settings::Instance().GetTellixFeedbackToken();
  // Answers that arrive with a delay get time to reach the log before it is read.
  Seconds(3);

  ASSERT_GT(log.size(), 10u);
  // An unreadable file counts as empty and fails the next assertion; otherwise the search below
  // would pass without having looked at anything.
  const std::string events = engine::ReadFile(engine::vendors::EventLog::Path()).value_or("");
  ASSERT_FALSE(events.empty());
  for (const auto& [field, value] : Secrets(shipped)) {
    // An empty string is found at position 0 of every line, so a field left blank would be
    // reported as logged everywhere.
    if (value.empty()) continue;
    for (const std::string& line : log) EXPECT_EQ(line.find(value), std::string::npos) << field << " logged: " << line;
    EXPECT_EQ(events.find(value), std::string::npos) << field << " written to events.jsonl";
  }
}

TEST_F(SdkSettings, WithoutTheResourceAFreshRecordIsUsed) {
  // Forgetting before or after the folder change comes to the same, since the record is read at
  // the next Instance() call.
  Settings::Forget();
  engine::DataFolders::SetReadOnly(engine::DataFolders::Persistent());  // holds no OrvaneSDK/Settings
  Settings& s = Settings::Instance();
  EXPECT_EQ(s.editorTestGroupID, 1);
  EXPECT_FALSE(s.isFirebaseRemoteConfigEnabled);
  EXPECT_FALSE(s.ironsourceSettings.ShouldInitialize());
  EXPECT_EQ(s.tellixFeedbackCooldown, 60.0f);
  EXPECT_EQ(s.testGroup1Settings.interstitialCooldown, 30.0f);
  EXPECT_TRUE(s.testGroup1Settings.isBannerEnabled);
  EXPECT_FALSE(s.testGroup1Settings.isAppOpenEnabled);
  EXPECT_EQ(&Settings::Instance(), &s);  // kept for the run
}

TEST_F(SdkSettings, ABadFieldTakesItsDefaultTheOthersKeepTheirValuesAndAdsStayOn) {
  std::ifstream shipped(std::filesystem::path(SHOPFLOOR_ASSETS_DIR) / "OrvaneSDK/Settings.json");
  nlohmann::json json = nlohmann::json::parse(shipped, nullptr, true, /*ignore_comments=*/true);
  // Checked to be non-empty because the built-in value is empty: only then does the comparison
  // after loading prove that the id was read.
  const std::string appId = json["ironsourceSettings"]["AppIdAndroid"];
  ASSERT_FALSE(appId.empty());
  json["isDebuggingEnabled"] = "yes";
  // This is 2^32 + 1, which cut to 32 bits would be 1, the same as the default group. The value
  // alone therefore can't show that it was refused; the log line expected below does.
  json["editorTestGroupID"] = 4294967297;
  json["testGroup1Settings"]["interstitialCooldown"] = 1e39;
  json["tellixFeedbackCooldown"] = -5;
  // A number in place of a whole object gives one message for the object, and the fields inside it
  // take their defaults.
  json["admobSettings"] = 7;
  const std::filesystem::path folder = engine::DataFolders::Persistent() / "assets";
  std::filesystem::create_directories(folder / "OrvaneSDK");
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Instance() reads it.
  std::ofstream(folder / "OrvaneSDK/Settings.json") << json.dump(2);
  engine::DataFolders::SetReadOnly(folder);
  Settings::Forget();
  OrvaneLogger::SetLoggingEnabled(false);

  Settings& loaded = Settings::Instance();
  EXPECT_EQ(loaded.ironsourceSettings.AppIdAndroid, appId);
  EXPECT_EQ(loaded.justTrackAndroidToken, json["justTrackAndroidToken"]);
  EXPECT_EQ(loaded.facebookAppID, json["facebookAppID"]);
  EXPECT_TRUE(loaded.isFirebaseRemoteConfigEnabled);
  EXPECT_EQ(loaded.testGroup2Settings.interstitialCooldown, json["testGroup2Settings"]["interstitialCooldown"]);
  // Comparing with a fresh record instead of literals keeps this test valid when a default
  // changes.
  const Settings fresh;
  EXPECT_EQ(loaded.isDebuggingEnabled, fresh.isDebuggingEnabled);
  EXPECT_EQ(loaded.editorTestGroupID, fresh.editorTestGroupID);
  EXPECT_EQ(loaded.testGroup1Settings.interstitialCooldown, fresh.testGroup1Settings.interstitialCooldown);
  EXPECT_EQ(loaded.tellixFeedbackCooldown, fresh.tellixFeedbackCooldown);
  EXPECT_EQ(loaded.admobSettings.AppIdAndroid, "");
  // Through the engine's log, though the SDK's own log is off: the file, the pointer, what was expected.
  for (const char* line : {"assets/OrvaneSDK/Settings.json: /isDebuggingEnabled: expected a boolean, found a string",
                           "assets/OrvaneSDK/Settings.json: /editorTestGroupID: expected an integer, found 4294967297",
                           "assets/OrvaneSDK/Settings.json: /testGroup1Settings/interstitialCooldown: expected seconds "
                           "from 0 to 86400, found 1e+39",
                           "assets/OrvaneSDK/Settings.json: /tellixFeedbackCooldown: expected seconds from 0 to 86400, "
                           "found -5",
                           "assets/OrvaneSDK/Settings.json: /admobSettings: expected an object, found an integer"})
    EXPECT_EQ(LogCount(line), 1u) << line;
  // Exactly five, one for each field spoilt above, so no untouched field was refused.
  EXPECT_EQ(LogCount("the field keeps its default"), 5u);

  settings = loaded;
  // A fixed group needs no answer from the attribution service, so start-up can go straight on to
  // consent and the providers.
  settings.useEditorTestGroupSettingsOnBuild = true;
  StartSdkWithConsent();
  ASSERT_NE(ironsource, nullptr) << "the ad providers are made";
  EXPECT_GT(ironsource->initCalls, 0);
}

TEST_F(SdkSettings, GuardedGetters) {
  OrvaneLogger::SetLoggingEnabled(true);
  Settings s;
  EXPECT_EQ(&s.GetTestGroupSettings(2), &s.testGroup2Settings);
  // An unknown group number gets group 1's record and a warning, not a null.
  EXPECT_EQ(&s.GetTestGroupSettings(7), &s.testGroup1Settings);
  EXPECT_TRUE(Logged("Entered EditorTestGroupSettings value is invalid. Defaulting to group 1"));

  s.tellixFeedbackToken = "token";
  // While the feature is off, a token that is set stays hidden; the result is an empty string
  // although the message speaks of null.
  EXPECT_EQ(s.GetTellixFeedbackToken(), "");
  EXPECT_TRUE(Logged("Attempted to access Tellix ID while Tellix is disabled. Returning null."));
  s.isTellixFeedbackEnabled = true;
  EXPECT_EQ(s.GetTellixFeedbackToken(), "token");
  // Switched on but without a token, the getter again gives an empty string, so only the message
  // tells the two situations apart.
  s.tellixFeedbackToken.clear();
  EXPECT_EQ(s.GetTellixFeedbackToken(), "");
  EXPECT_TRUE(Logged("Tellix Token Is Null Or Empty"));
}

TEST_F(SdkSettings, TheLoggerWritesTaggedLinesOnlyWhenSwitchedOn) {
  OrvaneLogger::Log("Ad Manager", "quiet");
  OrvaneLogger::SetLoggingEnabled(true);
  OrvaneLogger::Log("Ad Manager", "loud", AdLogType::Warn);
  // A level given as the bare number 9 must still be logged, with the number in the text.
  OrvaneLogger::Log("Ad Manager", "odd", static_cast<AdLogType>(9));
  EXPECT_FALSE(Logged("quiet"));
  EXPECT_TRUE(Logged("[OrvaneSDK Monetization] Ad Manager : loud"));
  EXPECT_TRUE(Logged("adLogType 9"));
}

}  // namespace
}  // namespace Orvane::testing
