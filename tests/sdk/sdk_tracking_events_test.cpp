/*
 * Checks what the SDK sends to the attribution sink: ad events, level and custom progression, ad
 * revenue and experiments, and how attribution answers are passed on. The fixture starts the SDK
 * once, then a test acts through OrvaneSDK::Tracking or the tracker and reads the captured events
 * back. Events pile up in the sink during a test, so checks on the whole list also prove that
 * nothing extra was sent. Level durations come from a clock the tests advance by hand, and
 * Configure decides how the attribution service answers.
 */
#include "engine/platform/application_pause.h"
#include "engine/platform/device.h"
#include "engine/vendors/firebase/remote_config.h"
#include "publisher_sdk/orvane_sdk.h"
#include "publisher_sdk/tracking/orvane_just_track_manager.h"
#include "sdk/sdk_core_fixture.h"

namespace Orvane::testing {
namespace {

using ::testing::ElementsAre;
using engine::vendors::EventSink;

class Attribution : public SdkTest {
 protected:
  // Settings have to be in place before StartSdk, and the tracker is fetched after it, once the
  // SDK is running.
  Attribution() {
    settings.useEditorTestGroupSettingsOnBuild = true;
    StartSdk();
    tracker = OrvaneJustTrackManager::Instance();
  }
  // The last attribution event of that name.
  nlohmann::json Last(const std::string& name) const {
    nlohmann::json found;
    // Each match overwrites the one before, so the newest event wins. With no match the result is
    // a null JSON value.
    for (auto& e : Events(EventSink::Attribution))
      if (e["name"] == name) found = e;
    return found;
  }
  OrvaneJustTrackManager* tracker = nullptr;
};

TEST_F(Attribution, AdEventsAreNamedByEventWithTheirDimensionsInOrder) {
  struct Case {
    AdEvent event;
    bool sdkValidation;
    const char* expected;
  };
  // One fully filled info serves all rows; each row copies it and changes only the event, so the
  // name is the only part that varies. The network comes from the ironSource info, and fail_reason
  // uses just the first text of the AdError.
  AdEventInfo closed(AdType::RewardedVideo, AdEvent::Closed);
  closed.providerName = "IronSource";
  closed.placementName = "SecondChance";
  closed.ironsourceAdInfo = engine::vendors::ironsource::AdInfo{};
  closed.ironsourceAdInfo->adNetwork = "unity";
  closed.adError = AdError("Rewarded Video closed without getting any rewards", "IronSource", "SecondChance");
  // The sdkValidation flag matters for FailedToShow, where it turns s_ad_failedToShow into
  // s_ad_sdk_failedToShow. Clicked has no name here, so its line shows nothing between "Event:"
  // and "with".
  const Case cases[] = {
      {AdEvent::Closed, false,
       "Published Event: s_ad_closed with params: ad_type: RewardedVideo, provider_name: IronSource, placement_name: "
       "SecondChance, ad_network: unity, fail_reason: Rewarded Video closed without getting any rewards."},
      {AdEvent::Loaded, false, "Published Event: s_ad_loaded with params: ad_type: RewardedVideo"},
      {AdEvent::FailedToLoad, false, "Published Event: s_ad_failedToLoad with"},
      {AdEvent::FailedToShow, false, "Published Event: s_ad_failedToShow with"},
      {AdEvent::FailedToShow, true, "Published Event: s_ad_sdk_failedToShow with"},
      {AdEvent::RequestedToShow, false, "Published Event: s_ad_request with"},
      {AdEvent::Clicked, false, "Published Event:  with"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    AdEventInfo info = closed;
    info.adEvent = c.event;
    tracker->LogAdEvent(info, c.sdkValidation);
    EXPECT_TRUE(Logged(c.expected));
  }
  const nlohmann::json e = Last("s_ad_closed");
  EXPECT_EQ(e["params"], (nlohmann::json{{"ad_type", "RewardedVideo"},
                                         {"provider_name", "IronSource"},
                                         {"placement_name", "SecondChance"},
                                         {"ad_network", "unity"},
                                         {"fail_reason", "Rewarded Video closed without getting any rewards"}}));

  // Dimensions without a value are left out altogether: the line ends right after the ad type.
  tracker->LogAdEvent(AdEventInfo(AdType::Banner, AdEvent::Loaded), false);
  EXPECT_TRUE(Logged("Published Event: s_ad_loaded with params: ad_type: Banner."));
}

TEST_F(Attribution, EventsHoldAtMostTenDimensionsAndNoEmptyOnes) {
  OrvaneCustomInGameEvent event("shop_opened");
  event.SetFeature("shop").SetLocation("").SetAction("open");
  // Feature and action already take two places, as the empty location takes none. extra0 to extra7
  // fill the remaining eight, and extra8 is the eleventh, which is refused with a log line.
  for (int i = 0; i < 9; ++i) event.AddCustomDimension("extra" + std::to_string(i), "v");
  EXPECT_EQ(event.GetDimensions().size(), 10u);
  EXPECT_TRUE(Logged("Maximum number of dimensions reached. Cannot add more dimensions."));
  // The event is full at this point, yet replacing the value of an existing key is still allowed
  // because it needs no new place.
  event.SetFeature("market");  // a known key keeps its place
  EXPECT_EQ(event.GetDimensions().front(), (std::pair<std::string, std::string>{"feature", "market"}));
  EXPECT_EQ(event.GetDimensions()[1].first, "action");

  // The value and its unit are added on top of the limit of ten, so a full event still carries its
  // number.
  OrvaneSDK::Tracking::TrackEvent(&event, 1500);
  const nlohmann::json e = Last("shop_opened");
  EXPECT_EQ(e["params"].size(), 12u);  // ten dimensions, the value and its unit
  EXPECT_EQ(e["params"]["value"], 1500.0);
  EXPECT_FALSE(e["params"].contains("location"));
  EXPECT_FALSE(e["params"].contains("extra8"));

  // A null event and one without a name are both ignored, leaving shop_opened as the only event in
  // the sink.
  OrvaneSDK::Tracking::TrackEvent(nullptr);
  OrvaneCustomInGameEvent unnamed("");
  OrvaneSDK::Tracking::TrackEvent(&unnamed);
  EXPECT_EQ(Events(EventSink::Attribution).size(), 1u);
}

TEST_F(Attribution, LevelDurationLeavesOutTheTimeInTheBackground) {
  OrvaneSDK::Tracking::TrackLevelStart(3);
  clock().Advance(std::chrono::seconds(10));
  engine::ApplicationPause::Current().Set(true);
  clock().Advance(std::chrono::seconds(60));
  engine::ApplicationPause::Current().Set(false);
  clock().Advance(std::chrono::seconds(20));
  OrvaneSDK::Tracking::TrackLevelComplete(3);
  // 10 seconds before the pause and 20 after it make 30,000 milliseconds; the 60 seconds in the
  // background do not count.
  EXPECT_EQ(Last("progression")["params"]["value"], 30000.0);
  EXPECT_EQ(Last("progression")["params"]["action"], "complete");
}

TEST_F(Attribution, AFailedAttemptCountsTowardsTheNextCompletion) {
  OrvaneSDK::Tracking::TrackLevelStart(4);
  clock().Advance(std::chrono::seconds(12));
  OrvaneSDK::Tracking::TrackLevelFail(4);
  // The fail event carries no duration of its own, but the time spent is not lost.
  EXPECT_FALSE(Last("progression")["params"].contains("value"));
  clock().Advance(std::chrono::seconds(8));
  OrvaneSDK::Tracking::TrackLevelComplete(4);
  // The level was not started again after the failure, so the 12 seconds before it and the 8 after
  // it add up to 20,000 milliseconds.
  EXPECT_EQ(Last("progression")["params"]["value"], 20000.0);
}

TEST_F(Attribution, MainProgressionCarriesLevelAndPlayerProgress) {
  // The level number is padded to four digits, so 7 becomes level_0007, and the given name goes
  // under "level". The empty last argument adds no key.
  OrvaneSDK::Tracking::TrackLevelStart(7, "Cashier", "");
  const nlohmann::json params = Last("progression")["params"];
  EXPECT_EQ(params, (nlohmann::json{
                        {"action", "start"}, {"progression1", "main"}, {"progression2", "level_0007"}, {"level", "Cashier"}}));
}

TEST_F(Attribution, CustomProgressionKeepsItsLevelsAndDuration) {
  // The action keeps the caller's spelling, "Complete", whereas the level calls send theirs in
  // lower case. The unused last level is left out, and the duration arrives as a value with its
  // unit.
  OrvaneCustomProgressionEvent event("Complete", "store", "field_3", "");
  event.SetFeature("meta");
  OrvaneSDK::Tracking::TrackCustomProgression(event, 4200);
  EXPECT_EQ(Last("progression")["params"],
            (nlohmann::json{{"action", "Complete"}, {"progression1", "store"}, {"progression2", "field_3"},
                            {"feature", "meta"}, {"value", 4200.0}, {"unit", "milliseconds"}}));
}

TEST_F(Attribution, AdmobRevenueBecomesAnImpressionAndARevenueEvent) {
  AdEventInfo info(AdType::Banner, AdEvent::Paid);
  info.placementName = "Bottom";
  info.admobImpressionData = engine::vendors::admob::AdValue{};
  // The amount is in millionths of a currency unit: 1234 / 1,000,000 = 0.001234, the figure
  // expected in both events.
  info.admobImpressionData->valueMicros = 1234;
  info.admobImpressionData->currencyCode = "EUR";
  tracker->ForwardAdmobRevenueToJustTrack(&info);
  const nlohmann::json impression = Last("ad_impression")["params"];
  EXPECT_EQ(impression["ad_unit"], "banner");
  EXPECT_EQ(impression["network"], "Admob");
  EXPECT_EQ(impression["placement"], "Bottom");
  EXPECT_EQ(impression["currency"], "USD");
  EXPECT_NEAR(impression["revenue"].get<double>(), 0.001234, 1e-9);
  const nlohmann::json revenue = Last("admob_banner_revenue")["params"];
  EXPECT_EQ(revenue["currency_code"], "EUR");
  EXPECT_NEAR(revenue["count"].get<double>(), 0.001234, 1e-9);

  // The same info is reused, so "Bottom" is still set, yet an app-open ad reports the fixed
  // placement "AppOpenAd". It sends an impression but no revenue event, and the null call after it
  // sends neither.
  info.adType = AdType::AppOpen;
  tracker->ForwardAdmobRevenueToJustTrack(&info);
  EXPECT_EQ(Last("ad_impression")["params"]["ad_unit"], "app open");
  EXPECT_EQ(Last("ad_impression")["params"]["placement"], "AppOpenAd");
  tracker->ForwardAdmobRevenueToJustTrack(nullptr);
  EXPECT_EQ(EventNames(EventSink::Attribution),
            (std::vector<std::string>{"ad_impression", "admob_banner_revenue", "ad_impression"}));
}

TEST_F(Attribution, ExperimentKeysBecomeExperimentEvents) {
  bool set = false;
  // Default values are enough for this; nothing has to be fetched. Only the key with the
  // OrvaneExperiment_ prefix counts: the rest of it becomes the experiment name and its value the
  // group, while NoInternetConfig yields no event.
  engine::vendors::firebase::RemoteConfig::DefaultInstance().SetDefaultsAsync(
      {{"OrvaneExperiment_shop_layout", "B"}, {"NoInternetConfig", "{}"}}, [&](auto&&...) { set = true; });
  Seconds(1);
  ASSERT_TRUE(set);
  OrvaneSDKBehaviour::Instance()->ProcessExperimentsName();
  ASSERT_THAT(EventNames(EventSink::Attribution), ElementsAre("orvane_experiment"));
  EXPECT_EQ(Last("orvane_experiment")["params"],
            (nlohmann::json{{"experiment_name", "shop_layout"},
                            {"test_group_id", "B"},
                            {"session_id", OrvaneSDKBehaviour::Instance()->GetSessionId()}}));
  EXPECT_TRUE(Logged("Firebase remote config experiment data found: shop_layout - B"));
}

TEST_F(Attribution, AttributionDataArrivesOrIsNull) {
  struct Case {
    const char* reply;
    bool data;
  };
  // An error reply and an exception must look the same to the caller: one call with null. Callers
  // can therefore rely on getting an answer in each of these cases.
  for (const Case& c : {Case{"data", true}, Case{"error", false}, Case{"exception", false}}) {
    SCOPED_TRACE(c.reply);
    Configure({{"justtrack",
                {{"attribution", {{"reply", c.reply}, {"partner", "meta"}, {"campaign", "spring"}, {"error", "no answer"}}}}}});
    int calls = 0;
    std::optional<UserAttributionData> got;
    tracker->FetchUserAttributionData([&](const UserAttributionData* data) {
      ++calls;
      // The data is copied out because the checks run after the callback has returned.
      if (data) got = *data;
    });
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got.has_value(), c.data);
    if (got) {
      EXPECT_EQ(got->NetworkName, "meta");
      EXPECT_EQ(got->CampaignName, "spring");
      EXPECT_EQ(got->ChannelName, "");
      EXPECT_TRUE(Logged("JustTrack UA network name: meta"));
    } else {
      EXPECT_TRUE(Logged("Failed to fetche JT user attribution data: no answer"));
    }
  }
}

TEST_F(Attribution, RemoteConfigResultsReachCooldownAndFirebaseOnlyWithAttribution) {
  Configure({{"justtrack", {{"attribution", {{"partner", "organic"}}}}}});
  // Start-up has calls of its own, so the record is emptied to leave just those caused by the
  // result below.
  firebase.calls.clear();
  RemoteConfigParameters parameters;
  firebase.onFetched(&parameters);
  Frames(2);
  // The order is part of the check: the cooldown is updated with the parameters first, then
  // attribution, the crash user id made from "jt_" and the device id, and the test group follow.
  EXPECT_THAT(firebase.calls, ElementsAre("UpdateCooldown parameters", "Attribution organic",
                                          "CrashUser jt_" + engine::Device::uniqueId(), "TestGroup 1"));
  firebase.calls.clear();
  Configure({{"justtrack", {{"attribution", {{"reply", "error"}}}}}});
  int raised = 0;
  // Adds one only for a null result, so the 1 below shows that the failed fetch was still
  // announced although nothing reached Firebase.
  OrvaneSDKBehaviour::OnFirebaseRemoteConfigFetched.Add([&](const RemoteConfigParameters* p) { raised += p == nullptr; });
  firebase.onFetched(nullptr);
  Frames(2);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(firebase.calls.empty());
}

}  // namespace
}  // namespace Orvane::testing
