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
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/orvane_sdk_initializer.h"
#include "publisher_sdk/settings.h"

namespace Orvane::testing {
namespace {

TEST(ConnectivityOfflineFlag, IsParsed) {
  engine::CommandLine line;
  std::string error;
  ASSERT_TRUE(engine::ParseCommandLine({"shopfloor", "--headless", "--offline"}, line, error)) << error;
  EXPECT_TRUE(line.options.offline);
  ASSERT_TRUE(engine::ParseCommandLine({"shopfloor", "--headless"}, line, error));
  EXPECT_FALSE(line.options.offline);
}

// The whole game headless with its shipped settings, the network switched off as --offline does:
// the SDK's first check shows the no-internet panel over everything.
class ConnectivityOffline : public ::testing::Test {
 protected:
  ConnectivityOffline() { Reset(); }
  ~ConnectivityOffline() override { Reset(); }
  static void Reset() {
    Settings::Forget();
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
  static bool PanelShown() {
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
  sim.Seconds(2.5);
  ASSERT_TRUE(sim.Tap("ContinueButton"));
  EXPECT_TRUE(sim.RunUntil([] { return !PanelShown(); }, 1));
}

}  // namespace
}  // namespace Orvane::testing
