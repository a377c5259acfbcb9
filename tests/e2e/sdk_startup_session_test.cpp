/*
 * Plays a first session in the simulator, inside the test process, and judges it by the event
 * records written to disk. The SDK's initializer is hooked in at process start; the test then
 * boots, waits for the consent button, taps it and waits for the ad events. The order matters,
 * since the absence of ad events can only be checked before the tap.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/find.h"
#include "engine/storage/json_lines_log.h"
#include "engine/testing/simulator.h"
#include "engine/vendors/event_log.h"
#include "publisher_sdk/orvane_sdk_initializer.h"
#include "publisher_sdk/sdk_modules.h"

namespace {

// A first session of a player, headless: the SDK starts with the process, asks for consent, and
// the start-up events reach events.jsonl.
class SdkStartUpSession : public ::testing::Test {
 protected:
  static engine::SimulatorOptions WithSdk() {
    engine::SimulatorOptions options;
    options.atProcessStart = {Orvane::OrvaneSDKInitializer::Run};
    return options;
  }
  // The log is read afresh on each call, so a condition polled by RunUntil sees records added
  // since the last look.
  std::vector<nlohmann::ordered_json> Events() const {
    return engine::JsonLinesLog::ReadRecords(sim.dataDir() / engine::vendors::EventLog::kFileName);
  }
  // An empty adType accepts any record with that sink and name. Otherwise a record without ad_type
  // counts as having an empty one and does not match.
  bool Has(const std::string& sink, const std::string& name, const std::string& adType = "") const {
    for (const auto& e : Events())
      if (e["sink"] == sink && e["name"] == name && (adType.empty() || e["params"].value("ad_type", "") == adType))
        return true;
    return false;
  }
  engine::Simulator sim{WithSdk()};
};

TEST_F(SdkStartUpSession, ANormalFirstSessionWritesTheStartUpEvents) {
  sim.Boot();
  ASSERT_TRUE(sim.RunUntil([] { return engine::FindGameObject("ConsentAcceptButton") != nullptr; }, 5));
  EXPECT_TRUE(Has("facebook", "fb_mobile_activate_app"));
  EXPECT_FALSE(Has("attribution", "s_ad_loaded")) << "no ad network before consent";

  ASSERT_TRUE(sim.Tap("ConsentAcceptButton"));
  EXPECT_TRUE(sim.RunUntil(
      [&] { return Has("attribution", "s_ad_loaded", "Interstitial") && Has("attribution", "s_ad_loaded", "RewardedVideo"); },
      10));
  // Remote values come through Firebase where the build has it; their experiment keys become
  // attribution events.
  if (Orvane::SdkModules::Get().firebaseManager) {
    EXPECT_TRUE(sim.RunUntil([&] { return Has("attribution", "orvane_experiment"); }, 20));
  }

  // This runs last so that it also covers the records written after consent. A time ending in Z is
  // UTC in ISO 8601 notation.
  for (const auto& e : Events()) {
    EXPECT_TRUE(e.contains("t") && e["t"].get<std::string>().ends_with("Z")) << e.dump();
    EXPECT_TRUE(std::set<std::string>({"attribution", "firebase", "facebook"}).count(e["sink"])) << e.dump();
    EXPECT_TRUE(e["params"].is_object()) << e.dump();
  }
}

}  // namespace
