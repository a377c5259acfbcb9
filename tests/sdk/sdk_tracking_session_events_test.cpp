/*
 * Runs whole sessions of the SDK in a headless simulator and checks the exact sequence of events
 * that each one writes to the event log. Session carries settings.json from one run to the next,
 * so the first call behaves as a fresh install and the second as a returning player. The records
 * it returns are reduced by Lines to sink, name and parameter names for the order check, while
 * Find picks out single records whose values matter. Static SDK state is cleared between runs, so
 * only the kept file links them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/scene.h"
#include "engine/storage/json_lines_log.h"
#include "engine/testing/simulator.h"
#include "engine/vendors/event_log.h"
#include "engine/vendors/vendor_config.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/orvane_sdk_initializer.h"
#include "publisher_sdk/settings.h"

namespace Orvane::testing {
namespace {

// One line of events.jsonl as a test reads it: the sink, the name and the parameter names in the
// order they were written.
struct Line {
  std::string sink, name;
  std::vector<std::string> params;
  bool operator==(const Line&) const = default;
};

// Lets a failed match print readable lines, such as "attribution s_ad_loaded (ad_type,
// provider_name, ad_network)".
std::ostream& operator<<(std::ostream& os, const Line& l) {
  os << l.sink << " " << l.name << " (";
  for (size_t i = 0; i < l.params.size(); ++i) os << (i ? ", " : "") << l.params[i];
  return os << ")";
}

// Whole sessions of the SDK with its shipped settings, headless, one after another on the same
// device: what reaches the analytics services at start-up, in order.
class SessionEvents : public ::testing::Test {
 protected:
  // What Reset clears is static and outlives the fixture, so it is cleared on both sides of a test
  // as well as at the start of each Session.
  SessionEvents() { Reset(); }
  ~SessionEvents() override { Reset(); }
  static void Reset() {
    Settings::Forget();
    OrvaneSDKBehaviour::ClearStaticEvents();
    engine::vendors::VendorConfig::Instance().ClearOverrides();
  }

  // Runs a session of the given length; keeps what the device keeps between runs.
  std::vector<nlohmann::ordered_json> Session(double seconds) {
    Reset();
    engine::SimulatorOptions options;
    options.scenes = {{0, "Splash", [](engine::Scene&) {}}};  // the SDK alone, whatever the game adds
    options.atProcessStart = {OrvaneSDKInitializer::Run};
    engine::Simulator sim(options);
    // The settings must be on disk before Boot, which runs the SDK's start-up. The temporary
    // stream closes at the end of this statement, so the file is complete by then.
    if (kept_) std::ofstream(sim.dataDir() / "settings.json") << *kept_;
    sim.Boot();
    // With nothing kept, the consent form has to appear and be accepted. A later session taps
    // nothing, so it relies on the stored answer.
    if (!kept_) {
      EXPECT_TRUE(sim.RunUntil([&] { return sim.Find("ConsentAcceptButton") != nullptr; }, 3));
      EXPECT_TRUE(sim.Tap("ConsentAcceptButton"));
    }
    sim.Seconds(seconds);
    sessionId_ = OrvaneSDKBehaviour::Instance()->GetSessionId();
    sim.Frames(1);
    kept_ = sim.ReadDataFile("settings.json");
    // The log is parsed here, while the simulator that owns the data folder is still alive;
    // callers get the records, not the file.
    return engine::JsonLinesLog::ReadRecords(sim.dataDir() / engine::vendors::EventLog::kFileName);
  }
  static std::vector<Line> Lines(const std::vector<nlohmann::ordered_json>& records) {
    std::vector<Line> lines;
    for (const auto& r : records) {
      Line line{r["sink"], r["name"], {}};
      // ordered_json keeps keys in the order they were written. Plain json would sort them by
      // name, and the check on parameter order would prove nothing.
      for (const auto& [key, value] : r["params"].items()) line.params.push_back(key);
      lines.push_back(line);
    }
    return lines;
  }
  // Returns the first record of that name, or null when there is none. The pointer leads into the
  // caller's vector, so that vector must outlive it.
  static const nlohmann::ordered_json* Find(const std::vector<nlohmann::ordered_json>& records, const std::string& name) {
    for (const auto& r : records)
      if (r["name"] == name) return &r;
    return nullptr;
  }

  // The settings.json left by the last session; while it is unset, Session plays a first run.
  std::optional<std::string> kept_;
  // Overwritten by every Session, so a test must compare it before starting the next one.
  std::string sessionId_;
};

const std::vector<std::string> kAdLoaded = {"ad_type", "provider_name", "ad_network"};
const std::vector<std::string> kExperiment = {"experiment_name", "test_group_id", "session_id"};
const std::vector<std::string> kAttribution = {"network_name", "channel_name", "campaign_name"};
const std::vector<std::string> kImpression = {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency", "value"};

TEST_F(SessionEvents, AFirstAndASecondSessionWriteTheirStartUpEventsInOrderWithOrderedParameters) {
  const auto first = Session(20);
  // ElementsAre fixes the count as well as the order: an extra, missing or swapped event fails the
  // test.
  EXPECT_THAT(Lines(first), ::testing::ElementsAre(Line{"facebook", "fb_mobile_activate_app", {}},
                                                   Line{"attribution", "InternetConnection_Regained", {}},
                                                   Line{"attribution", "orvane_experiment", kExperiment},
                                                   Line{"firebase", "jt_attribution", kAttribution},
                                                   Line{"firebase", "jt_test_group_1", {}},
                                                   Line{"attribution", "s_ad_loaded", kAdLoaded},
                                                   Line{"firebase", "ad_impression", kImpression},
                                                   Line{"attribution", "s_ad_loaded", kAdLoaded}));
  // An assertion rather than an expectation, because the next line dereferences the result.
  ASSERT_NE(Find(first, "orvane_experiment"), nullptr);
  EXPECT_EQ((*Find(first, "orvane_experiment"))["params"]["session_id"], sessionId_);
  EXPECT_EQ((*Find(first, "ad_impression"))["params"]["ad_platform"], "ironSource");

  // The consent answer and the first-session flag are kept: no form, and the app-open ad shows.
  const auto second = Session(20);
  EXPECT_THAT(Lines(second),
              ::testing::ElementsAre(Line{"facebook", "fb_mobile_activate_app", {}},
                                     Line{"attribution", "InternetConnection_Regained", {}},
                                     Line{"attribution", "orvane_experiment", kExperiment},
                                     Line{"attribution", "ad_impression", {"ad_unit", "network", "placement", "revenue", "currency"}},
                                     Line{"firebase", "jt_attribution", kAttribution},
                                     Line{"firebase", "jt_test_group_1", {}},
                                     Line{"attribution", "s_ad_loaded", kAdLoaded},
                                     Line{"firebase", "ad_impression", kImpression},
                                     Line{"attribution", "s_ad_loaded", kAdLoaded}));
  // This session logs ad_impression twice. Find returns the earlier one, sent to attribution,
  // which has "ad_unit"; the later firebase record has "ad_unit_name" instead.
  EXPECT_EQ((*Find(second, "ad_impression"))["params"]["ad_unit"], "app open");
  EXPECT_NE((*Find(second, "orvane_experiment"))["params"]["session_id"],
            (*Find(first, "orvane_experiment"))["params"]["session_id"])
      << "a new session id for every run";
}

}  // namespace
}  // namespace Orvane::testing
