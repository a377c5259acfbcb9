/*
 * Checks how the interstitial cooldown of a test group is chosen from remote JSON text. Run()
 * hands the text to the remote config client as a default, applies the update rule for one group
 * and network, and returns the resulting cooldown, which starts from a known local value. The
 * tables cover the order of choice (the network's value, then the group's general one, else the
 * local one) and numbers outside their range. Further tests look at the log lines, a failed
 * attempt and the built-in default.
 */
#include "engine/vendors/firebase/remote_config.h"
#include "publisher_sdk/remote_config/dynamic_cooldown.h"
#include "publisher_sdk/remote_config/multi_interstitial_cooldown_config.h"
#include "publisher_sdk/remote_config/orvane_remote_config_parameter.h"
#include "sdk/sdk_net_fixture.h"

namespace Orvane::testing {
namespace {

namespace fb = engine::vendors::firebase;

constexpr float kLocal = 33;  // the group's own value, distinct from every remote one below

// The general values 45, 50 and 55 and the network value 60 all differ, so a result shows which
// entry it came from.
const char* const kThreeGroups =
    R"({"TargetGroupInfos":[{"InterstitialCoolDown":45,"NetworkCooldowns":{"facebook":60}},)"
    R"({"InterstitialCoolDown":50,"NetworkCooldowns":{}},{"InterstitialCoolDown":55,"NetworkCooldowns":{}}]})";

class RemoteCooldown : public NetTest {
 protected:
  // The client holds `text` for the key (as a default, so no fetch is needed); the rule runs for
  // the group and network and returns the group's cooldown afterwards.
  float Run(const std::string& text, int group, const std::string& network,
            const RemoteConfigParameters* parameters = &AllRemoteConfigParams()) {
    fb::RemoteConfig::DefaultInstance().SetDefaultsAsync({{MultiInterstitialCooldownConfig::kKey, text}}, nullptr);
    Frames(1);
    OrvaneJusttrackTestGroupSettings active;
    // If the rule takes nothing from the text, this is the value Run() returns.
    active.interstitialCooldown = kLocal;
    UserAttributionData data;
    data.NetworkName = network;
    // The text is passed as a function to call, so reading it is left to the rule.
    DynamicCooldown::UpdateCooldown(parameters, data, group, active,
                                    [] { return MultiInterstitialCooldownConfig().GetValue(); });
    return active.interstitialCooldown;
  }
};

TEST_F(RemoteCooldown, FollowsTheNetworkThenTheGroupAndKeepsTheLocalValueOtherwise) {
  struct Case {
    const char* what;
    std::string text;
    // Counts from one: group 1 uses the first array entry, so 0 and 4 both fall outside a list of
    // three.
    int group;
    std::string network;
    float expected;
  };
  // In the first case "Facebook" is looked up as "facebook" and gives 60, ahead of the group's 45.
  // The keys in the text are not lower-cased, so a key "Facebook" is missed and 45 is taken. A
  // value of exactly 1 counts as not set.
  const Case cases[] = {
      {"network name lower-cased before the lookup", kThreeGroups, 1, "Facebook", 60},
      {"a network without its own value takes the group's", kThreeGroups, 1, "organic", 45},
      {"an empty network keeps the local value, not the group's", kThreeGroups, 1, "", kLocal},
      {"second group, general value", kThreeGroups, 2, "facebook", 50},
      {"a remote key with capitals never matches",
       R"({"TargetGroupInfos":[{"InterstitialCoolDown":45,"NetworkCooldowns":{"Facebook":60}}]})", 1, "facebook", 45},
      {"values of 1 are not taken",
       R"({"TargetGroupInfos":[{"InterstitialCoolDown":1,"NetworkCooldowns":{"facebook":1}}]})", 1, "facebook", kLocal},
      {"a general value below 1 is not taken", R"({"TargetGroupInfos":[{"InterstitialCoolDown":0.5}]})", 1, "organic",
       kLocal},
      {"no network table: the general value", R"({"TargetGroupInfos":[{"InterstitialCoolDown":40,"NetworkCooldowns":null}]})",
       1, "facebook", 40},
      {"an empty slot keeps the local value", R"({"TargetGroupInfos":[null]})", 1, "facebook", kLocal},
      {"group 3 with a two-entry array", R"({"TargetGroupInfos":[{"InterstitialCoolDown":45},{"InterstitialCoolDown":50}]})",
       3, "organic", kLocal},
      {"group 0 is outside the list", kThreeGroups, 0, "facebook", kLocal},
      {"group above the count", kThreeGroups, 4, "facebook", kLocal},
      {"member names match without regard to case", R"({"targetgroupinfos":[{"interstitialcooldown":70}]})", 1, "organic",
       70},
      {"text that is not JSON", R"({"TargetGroupInfos":[)", 1, "facebook", kLocal},
      {"a JSON array is not a config", R"([1,2,3])", 1, "facebook", kLocal},
      {"a network value that is not whole", R"({"TargetGroupInfos":[{"NetworkCooldowns":{"facebook":60.5}}]})", 1,
       "facebook", kLocal},
      {"empty text", "", 1, "facebook", kLocal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Run(c.text, c.group, c.network), c.expected);
  }
}

TEST_F(RemoteCooldown, NumbersOutsideTheirRangeAreRefusedByNameAndTheRestStillCounts) {
  struct Case {
    // Kept as text because numbers such as 4294967336 or 1e39 do not fit an int or a float, and a
    // typed field could change them before the test began.
    const char* value;     // written into the text as it stands
    bool network;          // the network's value (else the general one)
    float expected;        // for network "facebook"
  };
  // A refused network value falls back to the general 45, and a refused general value leaves the
  // local 33. The first number is 2^32 + 40, so cutting it to 32 bits would give a believable 40.
  const Case cases[] = {
      {"4294967336", true, 45},   // would wrap to 40
      {"2147483648", true, 45},   // would wrap to -2147483648
      {"18446744073709551615", true, 45},
      {"86401", true, 45},        // more than a day
      {"-3", true, 45},
      {"1e39", false, kLocal},    // would become infinity, and no interstitial ever again
      {"-1e39", false, kLocal},
      {"90000.5", false, kLocal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The count of exactly one below has to belong to this case.
    log.clear();
    // A network case keeps a valid 45 beside the bad number, which shows that the rest of the
    // entry still counts. A general case has an empty network table and so nothing else to take.
    const std::string text = c.network
        ? std::string(R"({"TargetGroupInfos":[{"InterstitialCoolDown":45,"NetworkCooldowns":{"facebook":)") + c.value + "}}]}"
        : std::string(R"({"TargetGroupInfos":[{"InterstitialCoolDown":)") + c.value + R"(,"NetworkCooldowns":{}}]})";
    EXPECT_EQ(Run(text, 1, "facebook"), c.expected);
    const std::string key = c.network ? "TargetGroupInfos[0].NetworkCooldowns.facebook" : "TargetGroupInfos[0].InterstitialCoolDown";
    // Parsed and written again because the log holds the number in the JSON library's form, where
    // 1e39 becomes 1e+39.
    EXPECT_EQ(LogCount("remote MultiInterstitialCooldownConfig: " + key + " is " + nlohmann::json::parse(c.value).dump()), 1u);
  }
  // The edges of the range are taken.
  EXPECT_EQ(Run(R"({"TargetGroupInfos":[{"InterstitialCoolDown":86400,"NetworkCooldowns":{"facebook":86400}}]})", 1, "x"),
            86400);
  // The call above names a network without an entry, to reach the general value. This one reaches
  // the network's value, and the general 45 keeps the two apart.
  EXPECT_EQ(Run(R"({"TargetGroupInfos":[{"InterstitialCoolDown":45,"NetworkCooldowns":{"facebook":86400}}]})", 1,
                "facebook"),
            86400);
}

TEST_F(RemoteCooldown, AFailedAttemptChangesNothing) {
  // The null parameter list stands for the failed attempt. The text offers 60 for this network, so
  // getting 33 back shows that it was not used.
  EXPECT_EQ(Run(kThreeGroups, 1, "facebook", nullptr), kLocal);
}

TEST_F(RemoteCooldown, LogsTheEntryItUses) {
  Run(kThreeGroups, 1, "Facebook");
  EXPECT_TRUE(Logged("Dynamic cooldown updating from remote"));
  // The general value is logged as 45.0 and the network's as 60, so the number forms are part of
  // what is checked.
  EXPECT_TRUE(Logged(R"(Dynamic cooldown fetched from remote for TG: 1 -> {"InterstitialCoolDown":45.0,"NetworkCooldowns":{"facebook":60}})"));
  EXPECT_TRUE(Logged("Dynamic cooldown using network based value: facebook : 60"));
  // The log is not cleared between the runs, but 50 is the general value of group 2 and cannot
  // come from the first run.
  Run(kThreeGroups, 2, "organic");
  EXPECT_TRUE(Logged("orvaneSDK : Dynamic cooldown using general value: 50"));
}

TEST_F(RemoteCooldown, TheDefaultIsThreeGroupsOfThirtySeconds) {
  // Compared as text, so the order of the members and the form 30.0 count as well.
  EXPECT_EQ(MultiInterstitialCooldownConfig().GetDefaultValue(),
            R"({"TargetGroupInfos":[{"InterstitialCoolDown":30.0,"NetworkCooldowns":{}},)"
            R"({"InterstitialCoolDown":30.0,"NetworkCooldowns":{}},{"InterstitialCoolDown":30.0,"NetworkCooldowns":{}}]})");
  // An assertion that stops the test, because the next lines index the list.
  ASSERT_EQ(AllRemoteConfigParams().size(), 2u);
  EXPECT_EQ(AllRemoteConfigParams()[0]->Key(), "NoInternetConfig");
  EXPECT_EQ(AllRemoteConfigParams()[1]->Key(), "MultiInterstitialCooldownConfig");
}

}  // namespace
}  // namespace Orvane::testing
