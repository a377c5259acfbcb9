#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ads_helper.h"
#include "core/analytics_helper.h"
#include "core/remotes.h"
#include "engine/scene/find.h"
#include "engine/storage/json_lines_log.h"
#include "engine/testing/simulator.h"
#include "engine/vendors/ad_network/ad_overlay.h"
#include "engine/vendors/event_log.h"
#include "publisher_sdk/orvane_sdk.h"
#include "publisher_sdk/orvane_sdk_initializer.h"
#include "publisher_sdk/remote_config/orvane_firebase_manager.h"

namespace core_test {
namespace {

using Pelko::Runtime::AdsHelper;
using Pelko::Runtime::AnalyticsHelper;

// The game's ads and events through the real SDK and its ad-network stand-ins, consent given.
class AdsFacadeTest : public ::testing::Test {
 protected:
  AdsFacadeTest() {
    // What the remote configuration stand-in serves to this player.
    std::ofstream(sim.dataDir() / "remote_config.json")
        << R"({"pelko_count": "12", "pelko_words": "twelve", "pelko_two": "2", "pelko_zero": "0", "pelko_ratio": "0.5"})";
    starts_ = AdsHelper::OnAdStart.Add([this] { ++starts; });
    stops_ = AdsHelper::OnAdStop.Add([this] { ++stops; });
    sim.Boot();
    // The SDK keeps a consent given in this process, so the form may not come again.
    sim.RunUntil([] { return engine::FindGameObject("ConsentAcceptButton") || AdsHelper::IsInterstitialReady(); }, 5);
    if (engine::FindGameObject("ConsentAcceptButton")) sim.Tap("ConsentAcceptButton");
    EXPECT_TRUE(sim.RunUntil([] { return AdsHelper::IsInterstitialReady() && AdsHelper::IsRewardedAdReady(); }, 10));
    // A later session of the process opens with an app-open ad, and nothing shows over it.
    if (engine::FindFirstObjectByType<engine::vendors::AdOverlay>()) WatchTheAds();
  }
  ~AdsFacadeTest() override {
    AdsHelper::OnAdStart.Remove(starts_);
    AdsHelper::OnAdStop.Remove(stops_);
  }
  static engine::SimulatorOptions WithSdk() {
    engine::SimulatorOptions options;
    options.atProcessStart = {Orvane::OrvaneSDKInitializer::Run};
    return options;
  }
  // Waits out each ad on screen (an app-open ad may come first) and closes it as the player does.
  void WatchTheAds() {
    using engine::vendors::AdOverlay;
    const auto countdownDone = [] {
      const auto* ad = engine::FindFirstObjectByType<AdOverlay>();
      return ad && ad->countdownFinished();
    };
    while (sim.RunUntil(countdownDone, 15)) {
      engine::FindFirstObjectByType<AdOverlay>()->Close();
      sim.Frames(2);
    }
  }
  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (auto& e : engine::JsonLinesLog::ReadRecords(sim.dataDir() / engine::vendors::EventLog::kFileName))
      if (e["sink"] == "attribution" && e["name"] == name) found.push_back(e);
    return found;
  }

  engine::Simulator sim{WithSdk()};
  int starts = 0, stops = 0;

 private:
  engine::CallbackList<>::Id starts_, stops_;
};

// Refused interstitials used to report true, so a counter of shown ads counted ads never shown.
TEST_F(AdsFacadeTest, InterstitialReportsTrueAndCountsOnlyWhenReallyShown) {
  int shown = 0;
  ASSERT_FALSE(Orvane::OrvaneSDK::Monetization::IsInterstitialCooldownReady()) << "a fresh session is in cooldown";
  EXPECT_FALSE(AdsHelper::ShowInterstitial([&] { ++shown; }));
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(stops, 1) << "a refusal still tells the listeners the ad is over";

  ASSERT_TRUE(sim.RunUntil([] { return Orvane::OrvaneSDK::Monetization::IsInterstitialCooldownReady(); }, 120));
  EXPECT_TRUE(AdsHelper::ShowInterstitial([&] { ++shown; }));
  EXPECT_EQ(shown, 0) << "not before the player has seen it";
  WatchTheAds();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(stops, 2);
}

TEST_F(AdsFacadeTest, AWatchedRewardedAdIsCountedBeforeTheRewardIsGiven) {
  std::vector<std::string> order;
  AdsHelper::TriggerRewardedAd(
      "SkipLevel", [&] { order.push_back(Events("RewardedWatched").empty() ? "reward before event" : "reward"); },
      [&] { order.push_back("failed"); });
  WatchTheAds();
  EXPECT_EQ(order, std::vector<std::string>{"reward"});
  const auto watched = Events("RewardedWatched");
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(watched[0]["params"].value("element", ""), "SkipLevel");
  EXPECT_EQ(stops, 1);
}

TEST_F(AdsFacadeTest, CustomEventsCarryOnlyTheDimensionsThatHaveText) {
  AnalyticsHelper::TrackEvent("X", "12", "", "");
  AnalyticsHelper::SendShelfMiniGameStartEvent(false);
  AnalyticsHelper::SendSkinSelectEvent("Female", "Dark");
  sim.Frames(2);
  const auto x = Events("X");
  ASSERT_EQ(x.size(), 1u);
  EXPECT_EQ(x[0]["params"], nlohmann::json({{"category", "12"}}));
  const auto shelf = Events("Meta_ShelfMiniGameStart");
  ASSERT_EQ(shelf.size(), 1u);
  EXPECT_EQ(shelf[0]["params"].value("element", ""), "Rewarded");
  const auto skin = Events("Skin_Selected");
  ASSERT_EQ(skin.size(), 1u);
  EXPECT_EQ(skin[0]["params"].value("category", ""), "Female_Dark");
  EXPECT_EQ(skin[0]["params"].value("action", ""), "Selected");
}

// Once the remote configuration is up its values win; a text that is no number still yields the
// caller's default.
TEST_F(AdsFacadeTest, RemoteValuesComeFromTheServiceOnceItIsUp) {
  using PelkoSdk::Remotes;
  ASSERT_TRUE(sim.RunUntil([] { return Remotes::GetRemoteStringValue("pelko_count", "") == "12"; }, 30));
  EXPECT_EQ(Remotes::GetRemoteIntValue("pelko_count", -1), 12);
  EXPECT_EQ(Remotes::GetRemoteIntValue("pelko_words", -1), -1);
  EXPECT_FLOAT_EQ(Remotes::GetRemoteFloatValue("pelko_ratio", -1), 0.5f);
  EXPECT_FLOAT_EQ(Remotes::GetRemoteFloatValue("pelko_words", 3.5f), 3.5f);
  EXPECT_TRUE(Remotes::GetRemoteBoolValue("pelko_two", false)) << "the service reads anything but \"0\" as true";
  EXPECT_FALSE(Remotes::GetRemoteBoolValue("pelko_zero", true));
  EXPECT_EQ(Remotes::GetRemoteStringValue("pelko_missing", "fallback"), "fallback");
  EXPECT_EQ(Remotes::GetRemoteIntValue("pelko_missing", 4), 4);
}

}  // namespace
}  // namespace core_test
