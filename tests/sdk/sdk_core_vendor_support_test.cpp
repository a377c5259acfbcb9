/*
 * Checks what the simulated vendors share: their configuration, their event log and their delayed
 * answers. VendorConfig looks a dotted key up in three layers, where the player's file goes over
 * the defaults and the values set by a test go over both. A value of the wrong type or range gives
 * the caller's fallback and a warning. The file is read on Reload() or after a change of data
 * folder, so a test writes it first.
 */
#include <fstream>

#include "engine/vendors/vendor_deliveries.h"
#include "sdk/sdk_core_fixture.h"

namespace Orvane::testing {
namespace {

using engine::vendors::VendorConfig;

class VendorSupport : public SdkTest {
 protected:
  static void WritePlayerFile(const std::string& text) {
    // The stream is a temporary and closes with this statement. The configuration is not told, so
    // a caller staying in the same folder has to call Reload() next.
    std::ofstream(engine::DataFolders::Persistent() / VendorConfig::kOverridesFileName) << text;
  }
};

TEST_F(VendorSupport, PlayerFileAndTestOverridesMergeOverTheDefaults) {
  VendorConfig& config = VendorConfig::Instance();
  config.Reload();
  // The fallbacks differ from the expected values, which proves that a setting was found.
  EXPECT_EQ(config.Double("sample.latencySeconds", 9), 0.5);
  EXPECT_EQ(config.String("sample.reply", ""), "value");
  EXPECT_EQ(config.Int("sample.missing", 7), 7);

  // Objects merge key by key and null takes a key away: nested ends up without b but keeps a = 1
  // from the defaults, and the latency is untouched.
  WritePlayerFile(R"({"sample": {"reply": "error", "nested": {"b": null}}})");
  config.Reload();
  EXPECT_EQ(config.String("sample.reply", ""), "error");
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(config.Json("sample.nested"), (nlohmann::json{{"a", 1}}));
  EXPECT_EQ(config.Double("sample.latencySeconds", 9), 0.5);

  // An override takes effect at once, without a Reload().
  config.Set("sample.nested.c", 3);
  EXPECT_EQ(config.Json("sample.nested"), (nlohmann::json{{"a", 1}, {"c", 3}}));
  config.Reload();  // overrides survive a reload
  EXPECT_EQ(config.Int("sample.nested.c", 0), 3);
  config.ClearOverrides();
  // With the overrides dropped, the key is unknown again and the fallback 0 comes back.
  EXPECT_EQ(config.Int("sample.nested.c", 0), 0);
}

TEST_F(VendorSupport, AValueOfTheWrongTypeGivesTheFallbackWithAWarning) {
  // The number is not turned into the text "5"; a wrong type counts as no value.
  Configure({{"sample", {{"reply", 5}}}});
  EXPECT_EQ(VendorConfig::Instance().String("sample.reply", "fallback"), "fallback");
  EXPECT_TRUE(Logged("vendor settings: sample.reply holds 5"));
}

TEST_F(VendorSupport, ABrokenPlayerFileIsReportedWithWhereItBreaksAndIgnored) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"{not json", "parse error at line 1, column 3"},
      {"{\"sample\": {\"reply\": \"error\"},\n \"admob\": [1,,2]}", "parse error at line 2, column 14"},
      {"[1, 2]", "holds an array of 2 items, not a JSON object"},
  };
  for (const auto& c : cases) {
    // Emptied for each case so that the count of one message below belongs to this text alone.
    log.clear();
    WritePlayerFile(c.text);
    VendorConfig::Instance().Reload();
    // The second text holds a readable reply of "error" before it breaks, yet the default stays: a
    // broken file is dropped as a whole.
    EXPECT_EQ(VendorConfig::Instance().String("sample.reply", ""), "value") << c.text;
    EXPECT_EQ(LogCount("vendors.json"), 1u) << c.text;
    EXPECT_TRUE(Logged(c.reason)) << c.text;
    EXPECT_TRUE(Logged("its values are ignored")) << c.text;
  }
}

TEST_F(VendorSupport, KeysTheDefaultsDoNotKnowAreWarnedAboutByName) {
  WritePlayerFile(R"({"sample": {"reply": "error", "replly": "none", "nested": {"a": 2, "z": 1}},
                      "smaple": {"reply": "x"}, "remote_config": {"OrvaneExperiment_any": "B"}})");
  VendorConfig::Instance().Reload();
  EXPECT_EQ(VendorConfig::Instance().String("sample.reply", ""), "error") << "known keys still apply";
  EXPECT_TRUE(Logged("unknown key \"sample.replly\""));
  EXPECT_TRUE(Logged("unknown key \"sample.nested.z\""));
  // An unknown group is named once, without its keys, which is why the total below is 3 and not 4.
  EXPECT_TRUE(Logged("unknown key \"smaple\""));
  EXPECT_EQ(LogCount("unknown key"), 3u) << "remote values are free-form";
}

TEST_F(VendorSupport, NumbersOutsideTheirRangeGiveTheFallbackWithAWarning) {
  // The first four would wrap if cut to 32 bits: 4294967336 is 2^32 + 40 and would become 40. The
  // fallback also picks the getter, 7 for Int and 0.5 for Seconds.
  const struct {
    const char* json;
    double fallback;
  } cases[] = {{"4294967336", 7}, {"2147483648", 7}, {"-2147483649", 7}, {"18446744073709551615", 7},
               {"-1", 0.5},       {"1e39", 0.5},        {"90000", 0.5}};
  for (const auto& c : cases) {
    log.clear();
    // Parsing the text keeps the number as a file would give it, including one that fits only an
    // unsigned 64-bit integer.
    Configure({{"sample", {{"value", nlohmann::json::parse(c.json)}}}});
    if (c.fallback == 7)
      EXPECT_EQ(VendorConfig::Instance().Int("sample.value", 7), 7) << c.json;
    else
      EXPECT_EQ(VendorConfig::Instance().Seconds("sample.value", 0.5), 0.5) << c.json;
    EXPECT_TRUE(Logged(std::string("vendor settings: sample.value holds ") + nlohmann::json::parse(c.json).dump()))
        << c.json;
  }
  // Both upper limits belong to the range: the largest int and 86400 seconds are accepted.
  Configure({{"sample", {{"value", 2147483647}}}});
  EXPECT_EQ(VendorConfig::Instance().Int("sample.value", 7), 2147483647);
  Configure({{"sample", {{"value", 86400}}}});
  EXPECT_EQ(VendorConfig::Instance().Seconds("sample.value", 0.5), 86400);
}

TEST_F(VendorSupport, AnotherDataFolderIsReadAfresh) {
  VendorConfig::Instance().Reload();
  const std::filesystem::path other = engine::DataFolders::Persistent() / "other";
  // Changed before the write, because WritePlayerFile asks for the folder when it is called. No
  // Reload() follows: the configuration has to notice the new folder itself.
  engine::DataFolders::SetPersistent(other);
  WritePlayerFile(R"({"sample": {"reply": "none"}})");
  EXPECT_EQ(VendorConfig::Instance().String("sample.reply", ""), "none");
}

TEST_F(VendorSupport, EventLinesCarryTimeSinkNameAndParams) {
  engine::vendors::EventLog::Write(engine::vendors::EventSink::Firebase, "level_start", {{"level_name", "0001"}});
  engine::vendors::EventLog::Write(engine::vendors::EventSink::Facebook, "fb_mobile_activate_app", nullptr);
  const auto records = engine::vendors::EventLog::Records();
  ASSERT_EQ(records.size(), 2u);
  // The time is that of the fixture's clock. An ordered_json comparison also covers the order of
  // the keys in the line.
  EXPECT_EQ(records[0], (nlohmann::ordered_json{{"t", "2024-06-03T09:00:00.000Z"},
                                        {"sink", "firebase"},
                                        {"name", "level_start"},
                                        {"params", {{"level_name", "0001"}}}}));
  // Null parameters are written as an empty object, so a reader finds params in this record too.
  EXPECT_EQ(records[1]["params"], nlohmann::ordered_json::object());
  EXPECT_EQ(records[1]["sink"], "facebook");
}

TEST_F(VendorSupport, AnswersComeAfterTheirLatencyInOrderAndOnLaterFrames) {
  std::vector<std::string> order;
  // Queued first but due last: delivery goes by due time, and among answers due together by the
  // order of the requests.
  engine::vendors::VendorDeliveries::After(0.5, [&] { order.push_back("slow"); });
  engine::vendors::VendorDeliveries::After(0, [&] {
    order.push_back("now");
    // Asked for during a delivery, this waits for the next frame although its latency is 0, so a
    // chain of answers can't run on within one frame.
    engine::vendors::VendorDeliveries::After(0, [&] { order.push_back("chained"); });
  });
  engine::vendors::VendorDeliveries::After(0, [&] { order.push_back("now too"); });
  EXPECT_TRUE(order.empty());
  Frames(1);
  EXPECT_THAT(order, ::testing::ElementsAre("now", "now too"));
  Frames(1);
  EXPECT_THAT(order, ::testing::ElementsAre("now", "now too", "chained"));
  runtime().time().SetTimeScale(0);  // a paused game still hears its vendors
  Seconds(0.5);
  EXPECT_THAT(order, ::testing::ElementsAre("now", "now too", "chained", "slow"));
}

}  // namespace
}  // namespace Orvane::testing
