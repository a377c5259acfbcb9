/*
 * Drives the static OrvaneSDK facade and looks at what reaches the fake providers, Firebase, the
 * event log and the caller's callbacks. A show request logs a request event, then either goes to
 * the provider or ends in a failure event and the caller's failure action. Cooldown time and
 * placement names are static members of OrvaneSDKBehaviour, shared by these calls. Start() brings
 * the SDK past consent; tests that leave it out check how the facade answers before the SDK
 * exists.
 */
#include <cmath>

#include "engine/platform/browser.h"
#include "publisher_sdk/ads/ad_manager.h"
#include "publisher_sdk/orvane_sdk.h"
#include "publisher_sdk/tracking/orvane_just_track_manager.h"
#include "sdk/sdk_core_fixture.h"

namespace Orvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using engine::vendors::EventSink;
using Monetization = OrvaneSDK::Monetization;
using Tracking = OrvaneSDK::Tracking;

// One show request and everything it leads to.
struct Outcome {
  // Counters instead of flags, so that a callback called twice is noticed.
  int successes = 0, failures = 0;
  std::string error;
  // Both actions keep a pointer to this Outcome, so it has to stay in place for as long as the
  // request can still complete.
  Action success() {
    return [this] { ++successes; };
  }
  AdErrorAction failure() {
    return [this](const AdError& e) {
      ++failures;
      error = e.ErrorMessage();
    };
  }
};

class Facade : public SdkTest {
 protected:
  OrvaneSDKBehaviour* sdk = nullptr;
  void Start() {
    // A fixed group leaves no answer to wait for, so the SDK is ready when Start() returns.
    settings.useEditorTestGroupSettingsOnBuild = true;
    sdk = StartSdkWithConsent();
  }
  std::vector<std::string> AdEvents() const {
    std::vector<std::string> out;
    for (auto& e : Events(EventSink::Attribution)) {
      std::string line = e["name"];
      // The reason is added only where the event has one, so request and failure events fit in one
      // list and can be compared in order.
      if (e["params"].contains("fail_reason")) line += " " + e["params"]["fail_reason"].get<std::string>();
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(Facade, CooldownIsStrictAtItsBoundary) {
  Start();
  Settings::Instance().testGroup1Settings.interstitialCooldown = 30;
  // Counts as an interstitial shown now, which makes the start of the cooldown known exactly.
  Monetization::ResetInterstitialTime();
  const double closedAt = OrvaneSDKBehaviour::lastInterstitialShowTime;
  // Quarter seconds add up exactly.
  while (runtime().time().unscaledTime() < closedAt + 30) runtime().Step(0.25);
  // Needed to the last bit: past the boundary, the next check would no longer tell "more than 30"
  // from "at least 30".
  ASSERT_EQ(runtime().time().unscaledTime(), closedAt + 30);
  EXPECT_FALSE(Monetization::IsInterstitialCooldownReady());
  // At 30.25 seconds the cooldown has been exceeded and not merely reached.
  runtime().Step(0.25);
  EXPECT_TRUE(Monetization::IsInterstitialCooldownReady());
}

TEST_F(Facade, FirstInterstitialWaitsForAFullCooldownFromStart) {
  Start();
  // Ten seconds is less than the cooldown, which runs from the start although no ad has been
  // shown.
  Seconds(10);
  Outcome early;
  Monetization::ShowInterstitial("LevelEnd", early.success(), early.failure());
  EXPECT_EQ(early.failures, 1);
  EXPECT_EQ(early.error, "Cooldown is not ready yet");
  // The placement name is recorded even for a request that is refused.
  EXPECT_EQ(OrvaneSDKBehaviour::activeInterstitialVideoPlacementName, "LevelEnd");

  Outcome ignoring;
  // The last argument passes over the cooldown, so this request gets as far as the availability
  // check and fails there.
  Monetization::ShowInterstitial("LevelEnd", ignoring.success(), ignoring.failure(), true);
  ironsource->available.insert(AdType::Interstitial);
  Outcome shown;
  Monetization::ShowInterstitial("LevelEnd", shown.success(), shown.failure(), true);
  EXPECT_EQ(ignoring.error, "Ad is not available");
  // Of the three requests only the last reached the provider; the refused ones must not get that
  // far.
  EXPECT_THAT(ironsource->shows, ElementsAre(std::pair<AdType, std::string>{AdType::Interstitial, "LevelEnd"}));
  // Each refusal adds a failure event after its request event, and the third request adds none.
  EXPECT_THAT(AdEvents(), ElementsAre("s_ad_request", "s_ad_sdk_failedToShow Cooldown is not ready yet",
                                      "s_ad_request", "s_ad_sdk_failedToShow Ad is not available", "s_ad_request"));
}

TEST_F(Facade, AClosedRewardedVideoRestartsTheInterstitialCooldown) {
  Start();
  Seconds(40);
  EXPECT_TRUE(Monetization::IsInterstitialCooldownReady());
  // No interstitial was shown, yet the cooldown restarts, so an interstitial can't follow directly
  // on a rewarded video.
  ironsource->Emit(AdType::RewardedVideo, AdEvent::Closed, "Bonus");
  EXPECT_FALSE(Monetization::IsInterstitialCooldownReady());
  EXPECT_EQ(OrvaneSDKBehaviour::lastInterstitialShowTime, runtime().time().unscaledTime());
}

// Every show request completes exactly once, and a refusal hands over the error it logs.
TEST_F(Facade, EveryRefusedShowRequestFailsItsCallerOnce) {
  struct Case {
    const char* name;
    bool sdk, adOnScreen, rewarded;
    const char* error;
    // The exact attribution events, in order. The list is empty before the SDK exists, as there is
    // no attribution manager to send them.
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"interstitial before the SDK", false, false, false, "The SDK is not initialized yet", {}},
      {"rewarded before the SDK", false, false, true, "The SDK is not initialized yet", {}},
      {"interstitial over an ad", true, true, false, "There is an ad on the screen",
       {"s_ad_request", "s_ad_sdk_failedToShow There is an ad on the screen"}},
      {"rewarded over an ad", true, true, true, "There is an ad on the screen",
       {"s_ad_request", "s_ad_sdk_failedToShow There is an ad on the screen"}},
      {"rewarded without an ad", true, false, true, "Ad is not available",
       {"s_ad_request", "s_ad_sdk_failedToShow Ad is not available"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    // The event log has to be emptied as well, so that the list compared below holds this case
    // alone.
    ForgetEvents();
    if (c.sdk) Start();
    Outcome onScreen;
    if (c.adOnScreen) {
      ironsource->available.insert(AdType::RewardedVideo);
      // The fake provider reports no close on its own, so this ad stays on the screen for the
      // request that follows.
      Monetization::ShowRewardedVideo("OnScreen", onScreen.success(), onScreen.failure());
      // Removes the request event of the ad on screen, which is not part of the expected list.
      ForgetEvents();
    }
    Outcome outcome;
    // Passing over the cooldown here makes sure that the refusal is the one named in the case.
    if (c.rewarded) Monetization::ShowRewardedVideo("Continue", outcome.success(), outcome.failure());
    else Monetization::ShowInterstitial("Continue", outcome.success(), outcome.failure(), true);
    // A second callback that came late would show up within this second.
    Seconds(1);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_EQ(AdEvents(), c.events);
    EXPECT_EQ(onScreen.failures + onScreen.successes, 0) << "the ad on screen keeps its callbacks";
  }
}

TEST_F(Facade, RequestEventsNeedNoAttributionManager) {
  Outcome outcome;
  // No start was made, so each call below meets a missing SDK object and manager and has to cope
  // with it.
  ASSERT_EQ(OrvaneJustTrackManager::Instance(), nullptr);
  Monetization::LogAdRequestEvent(AdType::Interstitial, "Menu");
  Monetization::LogAdShowFailedEvent(AdType::Interstitial, "Menu", AdError("x", "", "Menu"));
  Monetization::ShowRewardedVideo("Menu", outcome.success(), outcome.failure());
  EXPECT_EQ(outcome.failures, 1);
  EXPECT_FALSE(Monetization::IsInterstitialAvailable());
  EXPECT_FALSE(Monetization::IsInterstitialCooldownReady());
  // Before the start the answers are 0, null and an empty text, so a caller has to check the
  // settings pointer before using it.
  EXPECT_EQ(OrvaneSDK::ActiveTestGroupIndex(), 0);
  EXPECT_EQ(OrvaneSDK::ActiveTestGroupSettings(), nullptr);
  EXPECT_EQ(OrvaneSDK::Session::GetSessionId(), "");
}

TEST_F(Facade, LevelStartTwelve) {
  Start();
  // Drops the calls made during start-up, so the expectation holds only what the level event
  // causes.
  firebase.calls.clear();
  Seconds(1);  // Facebook is up
  Tracking::TrackLevelStart(12, "", "");
  EXPECT_EQ(OrvaneSDK::LastLevelStartIndexReceived(), 12);
  // The index of the level has already been saved when the call returns; nothing is left waiting
  // for a later save.
  EXPECT_EQ(engine::SettingsStore::Instance().hasUnsavedChanges(), false);
  const auto attribution = Events(EventSink::Attribution);
  ASSERT_EQ(attribution.size(), 1u);
  EXPECT_EQ(attribution[0]["params"]["progression2"], "level_0012");
  EXPECT_EQ(attribution[0]["params"]["action"], "start");
  EXPECT_THAT(firebase.calls, ElementsAre("LevelProgression Start 0012"));
  // Level 12 is neither among the first five nor a multiple of ten, so Facebook has only the
  // activation.
  EXPECT_THAT(EventNames(EventSink::Facebook), ElementsAre("fb_mobile_activate_app"));
  EXPECT_THAT(ironsource->loads, ElementsAre(AdType::Interstitial, AdType::RewardedVideo));
}

TEST_F(Facade, LevelTenThousandIsNotTruncated) {
  Start();
  firebase.calls.clear();
  Seconds(1);
  Tracking::TrackLevelComplete(10000);
  EXPECT_EQ(Events(EventSink::Attribution).back()["params"]["progression2"], "level_10000");
  // A completed level makes a second Firebase call, which a started or failed level does not.
  EXPECT_THAT(firebase.calls, ElementsAre("LevelProgression Complete 10000", "LevelCompleteForUA Level_10000_Complete"));
  // 10000 is a multiple of ten but lies above 100, so Facebook is not told.
  EXPECT_THAT(EventNames(EventSink::Facebook), ElementsAre("fb_mobile_activate_app"));
}

TEST_F(Facade, LevelTextsHaveAtLeastFourDigitsAfterTheSign) {
  Start();
  // The sign does not count towards the four digits: -7 gives "-0007", where a plain width of four
  // would give "-007". The smallest int has no positive counterpart of its type, so its digits
  // can't come from a simple negation. It is written as a subtraction because 2147483648 does not
  // fit an int.
  const struct {
    int level;
    const char* digits;
  } cases[] = {{0, "0000"}, {7, "0007"}, {10000, "10000"}, {-7, "-0007"}, {-12345, "-12345"},
               {-2147483647 - 1, "-2147483648"}};
  for (const auto& c : cases) {
    firebase.calls.clear();
    Tracking::TrackLevelFail(c.level);
    EXPECT_EQ(Events(EventSink::Attribution).back()["params"]["progression2"], std::string("level_") + c.digits);
    EXPECT_THAT(firebase.calls, ElementsAre(std::string("LevelProgression Fail ") + c.digits));
  }
}

TEST_F(Facade, FacebookHearsOfTheFirstFiveLevelsAndTheTensUpToAHundred) {
  Start();
  Seconds(1);
  // The list goes past each edge: 0 and 6 around the first five, 9 and 11 around a ten, 55 between
  // tens, 101 and 110 beyond the last.
  for (int level : {0, 1, 5, 6, 9, 10, 11, 20, 55, 90, 100, 101, 110}) Tracking::TrackLevelFail(level);
  std::vector<std::string> names = EventNames(EventSink::Facebook);
  // Facebook was up before the levels began, so its activation is the first name in the list.
  names.erase(names.begin());  // the app activation
  EXPECT_THAT(names, ElementsAre("Level_1_Fail", "Level_5_Fail", "Level_10_Fail", "Level_20_Fail", "Level_90_Fail",
                                 "Level_100_Fail"));
}

TEST_F(Facade, LevelEventsCheckTheConnectionWhenTheGroupAsks) {
  settings.testGroup1Settings.shouldCheckInternetOnLevelEvents = true;
  Start();
  Tracking::TrackLevelStart(1);
  Tracking::TrackLevelFail(1);
  Tracking::TrackLevelComplete(1);
  // One check for each of the three events, whichever kind it is.
  EXPECT_EQ(connectivity.checks, 3);
}

TEST_F(Facade, RevenueInTheMinusFiveRangeBecomesATenThousandth) {
  struct Case {
    std::optional<double> revenue;
    double fixed;
  };
  // Amounts from 0.00001 up to but not including 0.0001 are raised to 0.0001. Smaller ones such as
  // 0.0000012 and larger ones such as 0.0012 pass unchanged, and a missing amount counts as 0.
  for (const Case& c : {Case{0.000012, 0.0001}, Case{0.00001, 0.0001}, Case{0.0000999, 0.0001}, Case{0.00005, 0.0001},
                        Case{0.0012, 0.0012}, Case{0.0000012, 0.0000012}, Case{0.25, 0.25}, Case{std::nullopt, 0}}) {
    // The label has six decimals, so 0.0000012 appears in it as 0.000001.
    SCOPED_TRACE(c.revenue ? std::to_string(*c.revenue) : "none");
    EXPECT_EQ(OrvaneSDKBehaviour::FixDouble(c.revenue), c.fixed);
  }
}

TEST_F(Facade, IronSourceRevenueReachesFirebaseFixed) {
  Start();
  firebase.calls.clear();
  AdEventInfo paid(AdType::Interstitial, AdEvent::Paid);
  paid.ironsourceImpressionData = engine::vendors::ironsource::ImpressionData{};
  paid.ironsourceImpressionData->revenue = 0.000012;
  ironsource->Emit(paid);
  // The text is "Impression 0.000100"; an amount passed on as it came would read 0.000012.
  EXPECT_THAT(firebase.calls, ElementsAre("Impression " + std::to_string(0.0001)));
}

TEST_F(Facade, OnlySecureAbsoluteAddressesOpen) {
  struct Case {
    const char* url;
    bool valid;
  };
  // The scheme may be in capitals, but it has to be https and a host must follow it. A space
  // anywhere in the address refuses it.
  for (const Case& c : {Case{"https://legal.example/terms.html", true}, Case{"HTTPS://legal.example", true},
                        Case{"http://legal.example/terms.html", false}, Case{"/legal/terms.html", false},
                        Case{"legal.example/terms.html", false}, Case{"https://", false}, Case{"", false},
                        Case{"   ", false}, Case{"ftp://legal.example", false}, Case{"https://legal.example/a b", false}}) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(OrvaneSDKBehaviour::IsValidURL(c.url), c.valid);
  }
}

TEST_F(Facade, ComplianceLinksAreTrackedThenOpened) {
  std::vector<std::string> opened;
  // The opener writes to a local vector, so it is taken out again before the vector goes out of
  // scope.
  engine::Browser::SetOpenerForTests([&](const std::string& url) { opened.push_back(url); });
  Start();
  OrvaneSDK::Compliance::OpenPrivacyPolicyURL();
  OrvaneSDK::Compliance::OpenTermsOfServiceURL();
  // Changed in the live record only; the fixture's settings keep the first address, which the list
  // of opened pages is compared with.
  Settings::Instance().termsOfServiceUrl = "http://legal.example/terms_of_service_EN_1.3_latest.html";
  OrvaneSDK::Compliance::OpenTermsOfServiceURL();
  engine::Browser::SetOpenerForTests(nullptr);
  // Three clicks are tracked but two pages open: the event is sent before the address is checked,
  // so a refused address still counts as a click.
  EXPECT_THAT(EventNames(EventSink::Attribution), ElementsAre("PrivacyPolicyLink_Clicked", "TOSLink_Clicked", "TOSLink_Clicked"));
  EXPECT_THAT(opened, ElementsAre(settings.privacyPolicyUrl, settings.termsOfServiceUrl));
  EXPECT_TRUE(Logged("OrvaneSDK : Invalid URL provided"));
}

TEST_F(Facade, FeedbackNeedsTheFeatureSwitch) {
  struct FakeFeedback : IFeedbackController {
    bool IsCooldownReady() override { return true; }
    void OpenFeedbackPanel(const std::string& level) override { opened.push_back(level); }
    std::vector<std::string> opened;
  } feedback;
  // The SDK gets a pointer to the local fake, which therefore has to outlive the calls below.
  SdkModules::Get().feedbackController = [&] { return &feedback; };
  Start();
  OrvaneSDK::Feedback::DisplayFeedbackPanel("3");
  // The fake would answer true, so the false comes from the switch.
  EXPECT_FALSE(OrvaneSDK::Feedback::IsCooldownReady());
  // The switch is read at each call and works without a new start.
  Settings::Instance().isTellixFeedbackEnabled = true;
  OrvaneSDK::Feedback::DisplayFeedbackPanel("4");
  // The request for level "3" was dropped while the feature was off and is not made up for later.
  EXPECT_THAT(feedback.opened, ElementsAre("4"));
}

}  // namespace
}  // namespace Orvane::testing
