/*
 * Runs the whole game in a simulator with the SDK started at process start, switches the network
 * off and on, and judges the outcome by what the run leaves behind: records in the event log file,
 * log lines and the panel in the scene. The tests move time with RunUntil and Seconds, then read
 * the log file back by sink, name and ad type. A record count taken around a switch marks where
 * later searches begin, so events of an earlier phase can't satisfy them. SDK state held in
 * statics outlives a simulator, so the fixture resets it on both sides of each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/network.h"
#include "engine/storage/json_lines_log.h"
#include "engine/testing/command_line.h"
#include "engine/testing/simulator.h"
#include "engine/vendors/event_log.h"
#include "publisher_sdk/connectivity/internet_connection_controller.h"
#include "publisher_sdk/connectivity/internet_connection_panel.h"
#include "publisher_sdk/connectivity/orvane_sdk_ui_manager.h"
#include "publisher_sdk/feedback/feedback_report_controller.h"
#include "engine/scene/find.h"
#include "engine/vendors/firebase/remote_config.h"
#include "engine/vendors/vendor_config.h"
#include "publisher_sdk/orvane_sdk.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/remote_config/orvane_firebase_manager.h"
#include "publisher_sdk/remote_config/remote_config_helper.h"
#include "publisher_sdk/orvane_sdk_initializer.h"
#include "publisher_sdk/settings.h"

namespace Orvane::testing {
namespace {

TEST(ConnectivityOfflineFlag, IsParsed) {
  engine::CommandLine line;
  std::string error;
  ASSERT_TRUE(engine::ParseCommandLine({"shopfloor", "--headless", "--offline"}, line, error)) << error;
  EXPECT_TRUE(line.options.offline);
  // The same line object is parsed into again, so this also shows that a flag set by one parse
  // doesn't carry over into the next.
  ASSERT_TRUE(engine::ParseCommandLine({"shopfloor", "--headless"}, line, error));
  EXPECT_FALSE(line.options.offline);
}

// The whole game headless with its shipped settings, the network switched off as --offline does:
// the SDK's first check shows the no-internet panel over everything.
class ConnectivityOffline : public ::testing::Test {
 protected:
  // Members are initialised before a constructor's body runs, so this reset happens with sim
  // already built; the one in the destructor runs while sim still exists.
  ConnectivityOffline() { Reset(); }
  ~ConnectivityOffline() override { Reset(); }
  static void Reset() {
    Settings::Forget();
    engine::vendors::VendorConfig::Instance().ClearOverrides();
    // Handlers must not outlive their test: one below captures a local vector by reference and
    // would write into a dead object if a later test raised the event.
    OrvaneSDKBehaviour::ClearStaticEvents();
    InternetConnectionController::OnInternetConnectionStatusChanged.Clear();
    FeedbackReportController::SetFeedbackReportPanelActive.Clear();
  }
  static engine::SimulatorOptions WithSdk() {
    engine::SimulatorOptions options;
    options.atProcessStart = {OrvaneSDKInitializer::Run};
    return options;
  }
  std::vector<std::string> AttributionEvents() const {
    std::vector<std::string> names;
    for (const auto& e : engine::JsonLinesLog::ReadRecords(sim.dataDir() / engine::vendors::EventLog::kFileName))
      if (e["sink"] == "attribution") names.push_back(e["name"]);
    return names;
  }
  // Events of a name (and ad type), from the n-th record on.
  size_t Count(const std::string& sink, const std::string& name, const std::string& adType = "", size_t from = 0) const {
    // The file is read anew at each call, so a RunUntil condition built on this notices records
    // written since the step before. An empty adType matches records of every type, and a from at
    // or past the end gives 0.
    const auto records = engine::JsonLinesLog::ReadRecords(sim.dataDir() / engine::vendors::EventLog::kFileName);
    size_t n = 0;
    for (size_t i = from; i < records.size(); ++i)
      n += records[i]["sink"] == sink && records[i]["name"] == name &&
           (adType.empty() || records[i]["params"].value("ad_type", "") == adType);
    return n;
  }
  size_t RecordCount() const {
    return engine::JsonLinesLog::ReadRecords(sim.dataDir() / engine::vendors::EventLog::kFileName).size();
  }
  // Counts lines, not occurrences: a line that holds the fragment twice adds 1.
  size_t LogLines(const std::string& fragment) const {
    size_t n = 0;
    for (const std::string& line : sim.log().Lines()) n += line.find(fragment) != std::string::npos;
    return n;
  }
  static void RetryRemoteConfig() { OrvaneFirebaseManager::Instance()->InitializeRemoteConfig(); }
  static bool PanelShown() {
    // Both the overlay and the panel may not exist yet, and that counts as not shown, so this can
    // be polled from the first frame. A panel under a hidden parent counts as not shown too.
    OrvaneSDKUIManager* overlay = OrvaneSDKUIManager::Instance();
    InternetConnectionPanel* panel = overlay ? overlay->FindPanel<InternetConnectionPanel>() : nullptr;
    return panel && panel->gameObject().activeInHierarchy();
  }

  engine::Simulator sim{WithSdk()};
};

TEST_F(ConnectivityOffline, TheFirstCheckShowsTheNoInternetPanel) {
  sim.SetOffline(true);
  EXPECT_TRUE(sim.RunUntil([] { return PanelShown(); }, 5));
  EXPECT_EQ(OrvaneSDKUIManager::Instance()->canvas()->sortingOrder, OrvaneSDKUIManager::CanvasSortingOrder);
  const std::vector<std::string> events = AttributionEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "InternetConnection_PanelDisplayed"), events.end());

  // Back online: the continue button wakes, and a tap on it takes the panel away.
  sim.SetOffline(false);
  // The button wakes through a poll, not at the switch itself. The connectivity tests allow 2.1
  // seconds for one poll to ask and the next to see the answer, so the tap waits a little longer.
  sim.Seconds(2.5);
  ASSERT_TRUE(sim.Tap("ContinueButton"));
  EXPECT_TRUE(sim.RunUntil([] { return !PanelShown(); }, 1));
}

// Offline from the start, as --offline runs: every stand-in that would use the network fails as
// its vendor does, and the SDK goes on; back online, each recovers at its next request.
TEST_F(ConnectivityOffline, OfflineFromTheStartEveryNetworkFailsAndRecoversOnline) {
  // With 2 as the service's answer, the 1 expected further down can't have come from the service.
  engine::vendors::VendorConfig::Instance().Set("justtrack.testGroup.value", 2);  // what the service would say
  std::vector<int> groups;
  OrvaneSDKBehaviour::OnTestGroupFound.Add([&](int group) { groups.push_back(group); });
  sim.SetOffline(true);
  ASSERT_TRUE(sim.RunUntil([&] { return Count("attribution", "s_ad_failedToLoad", "Interstitial") > 0; }, 10));
  sim.Seconds(20);  // the remote-configuration attempt and the attribution request that follows it
  EXPECT_EQ(groups, std::vector<int>{1}) << "the test group calls back once, with 1";
  EXPECT_EQ(Count("attribution", "s_ad_loaded"), 0u);
  // A lower bound, since several ad requests may fail in this time; the fetch and attribution
  // messages around it are expected exactly once.
  EXPECT_GE(LogLines("No Internet connection"), 1u) << "ironSource's no-connection error";
  EXPECT_EQ(LogLines("Failed to fetch values from remote: Unable to connect to the server"), 1u);
  EXPECT_EQ(LogLines("Failed to fetche JT user attribution data: no network connection"), 1u);
  EXPECT_EQ(Count("firebase", "jt_attribution"), 0u) << "no attribution data offline";
  EXPECT_EQ(RemoteConfigHelper::IsRemoteSuccessfullyFetched, false);

  sim.SetOffline(false);
  // Taken before the requests below, so the three waits can be met only by records written after
  // the network is back.
  const size_t online = RecordCount();
  OrvaneSDK::Tracking::TrackLevelStart(1);  // preloads an interstitial and a rewarded video
  RetryRemoteConfig();
  EXPECT_TRUE(sim.RunUntil([&] { return Count("attribution", "s_ad_loaded", "Interstitial", online) > 0; }, 10));
  EXPECT_TRUE(sim.RunUntil([&] { return Count("attribution", "s_ad_loaded", "RewardedVideo", online) > 0; }, 10));
  EXPECT_TRUE(sim.RunUntil([&] { return Count("firebase", "jt_attribution", "", online) > 0; }, 10));
  // The service would now answer 2, but a second callback, with whatever value, would make this
  // vector longer and fail.
  EXPECT_EQ(groups, std::vector<int>{1}) << "the group is found once per run";
}

// Going offline in the middle of a session and back: a fetch the cache cannot answer fails and
// the values in force stay; ads used up are not replaced until the network returns.
TEST_F(ConnectivityOffline, GoingOfflineAndBackDuringASession) {
  // The session has to be in full swing before the network goes: consent given, an interstitial in
  // hand and attribution recorded. Otherwise a failure seen later could belong to the start-up and
  // not to the switch.
  ASSERT_TRUE(sim.RunUntil([] { return engine::FindGameObject("ConsentAcceptButton") != nullptr; }, 5));
  ASSERT_TRUE(sim.Tap("ConsentAcceptButton"));
  ASSERT_TRUE(sim.RunUntil([&] { return Count("attribution", "s_ad_loaded", "Interstitial") > 0; }, 10));
  ASSERT_TRUE(sim.RunUntil([&] { return Count("firebase", "jt_attribution") > 0; }, 20));
  // Kept to compare with the value after the failed fetch, which must leave it untouched.
  const std::string cooldownValue =
      engine::vendors::firebase::RemoteConfig::DefaultInstance().GetValue("MultiInterstitialCooldownConfig").stringValue;

  sim.SetOffline(true);
  const size_t offline = RecordCount();
  // Without the jump the cache could answer the fetch, no network would be needed and the failure
  // line expected below would not appear.
  sim.clock().Advance(std::chrono::minutes(16));  // past the fetch cache
  RetryRemoteConfig();
  // This ad was loaded while online, so it can still be shown offline. Showing and closing it uses
  // it up, and the request for its replacement is the one that has to fail.
  OrvaneSDK::Monetization::ShowInterstitial("LevelEnd", nullptr, nullptr, true);
  ASSERT_TRUE(sim.RunUntil([] { return engine::FindGameObject("AdCloseButton") != nullptr; }, 2));
  sim.Seconds(6);
  ASSERT_TRUE(sim.Tap("AdCloseButton"));
  EXPECT_TRUE(sim.RunUntil([&] { return Count("attribution", "s_ad_failedToLoad", "Interstitial", offline) > 0; }, 5));
  sim.Seconds(2);
  EXPECT_EQ(LogLines("Failed to fetch values from remote: Unable to connect to the server"), 1u);
  EXPECT_EQ(engine::vendors::firebase::RemoteConfig::DefaultInstance().GetValue("MultiInterstitialCooldownConfig").stringValue,
            cooldownValue)
      << "the activated values stay in force";
  // The used-up ad has no successor, so none may be offered until the level start below asks again
  // with the network back.
  EXPECT_FALSE(OrvaneSDK::Monetization::IsInterstitialAvailable());

  sim.SetOffline(false);
  const size_t online = RecordCount();
  OrvaneSDK::Tracking::TrackLevelStart(2);
  EXPECT_TRUE(sim.RunUntil([&] { return Count("attribution", "s_ad_loaded", "Interstitial", online) > 0; }, 10));
  EXPECT_TRUE(OrvaneSDK::Monetization::IsInterstitialAvailable());
}

}  // namespace
}  // namespace Orvane::testing
