/*
 * Follows the SDK object from its creation to the registration of the ad providers. Creation
 * starts the services and asks for the test group; the group's arrival raises OnTestGroupFound and
 * leads to the overlay, the consent form and the connectivity check; the end of consent makes the
 * providers and assigns them their ad types. Tests edit settings, the vendor configuration and the
 * modules before StartSdk(), and NewRun() separates several starts within one test. Journal()
 * gives the order in which the steps happened.
 */
#include <regex>

#include "engine/vendors/consent/consent_platform.h"
#include "engine/vendors/justtrack/just_track_sdk.h"
#include "publisher_sdk/ads/ad_manager.h"
#include "publisher_sdk/orvane_sdk_initializer.h"
#include "publisher_sdk/tracking/orvane_just_track_manager.h"
#include "sdk/sdk_core_fixture.h"

namespace Orvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Contains;
using ::testing::IsEmpty;

class SdkStartUp : public SdkTest {};

TEST_F(SdkStartUp, ManagersStartInOrderAndProvidersWaitForConsent) {
  // Half a second of latency holds the answer back, so the state before the group is known can be
  // checked.
  Configure({{"justtrack", {{"testGroup", {{"latencySeconds", 0.5}}}}}});
  OrvaneSDKBehaviour* sdk = StartSdk();

  // At creation: session id, Firebase, banner spacer, (Facebook, ad manager, attribution), then
  // the test group is asked for.
  EXPECT_THAT(Journal(), ElementsAre("firebase", "banner spacer"));
  EXPECT_TRUE(Logged("Session id generated: "));
  EXPECT_THAT(firebase.calls, ElementsAre("InitializeFirebase local"));
  EXPECT_NE(sdk->GetComponent<AdManager>(), nullptr);
  EXPECT_EQ(OrvaneJustTrackManager::Instance(), sdk->GetComponent<OrvaneJustTrackManager>());
  EXPECT_NE(engine::vendors::justtrack::JustTrackSDKBehaviour::Instance(), nullptr);
  EXPECT_TRUE(Logged("Fetching test group ID from JustTrack backend ..."));
  // Together with the line above, this shows that the request is out and still unanswered.
  EXPECT_FALSE(Logged("Got the test group ID"));

  std::vector<int> groups;
  OrvaneSDKBehaviour::OnTestGroupFound.Add([&](int g) {
    // The subscriber writes a journal line as well, which puts the event in one sequence with the
    // steps of the modules.
    engine::Log::Info("[journal] test group " + std::to_string(g));
    groups.push_back(g);
  });
  settings.testGroup1Settings.isInternetConnectionCheckEnabled = true;
  // The running SDK reads Settings::Instance(), which is a different record from the fixture's
  // settings, so a switch changed after the start has to be set here. It still counts because the
  // group has not arrived yet.
  Settings::Instance().testGroup1Settings.isInternetConnectionCheckEnabled = true;
  // One second outlasts the latency of 0.5 seconds configured above.
  Seconds(1);

  // Once the group is known: the event, the overlay, the consent step and the connectivity
  // check; the consent form now waits for the player, and no provider exists yet.
  EXPECT_THAT(groups, ElementsAre(1));
  EXPECT_THAT(Journal(), ElementsAre("firebase", "banner spacer", "test group 1", "sdk overlay", "connectivity check"));
  EXPECT_TRUE(Logged("Loading and displaying consent form"));
  EXPECT_NE(engine::FindGameObject("ConsentForm"), nullptr);
  EXPECT_EQ(providerCreations, 0);
  // Asking for ads before a provider exists is allowed and answers false.
  EXPECT_FALSE(sdk->IsInterstitialAvailable() || sdk->IsRewardedVideoAvailable());

  // The press ends the consent step, and that is what the creation of the providers was waiting
  // for.
  ASSERT_TRUE(Press("ConsentForm", "ConsentAcceptButton"));
  EXPECT_EQ(providerCreations, 1);
  EXPECT_EQ(Journal().back(), "ad providers");
  EXPECT_EQ(ironsource->initCalls, 3);  // once per registration
}

TEST_F(SdkStartUp, TheTestGroupPicksItsSettings) {
  struct Case {
    const char* reply;
    int reported;
    int group;
  };
  // The reported number is kept even when it has no settings of its own: 7 stays the active id but
  // uses the settings of group 1. With no value or an error the id itself becomes 1.
  for (const Case& c : {Case{"value", 2, 2}, Case{"value", 3, 3}, Case{"value", 7, 7}, Case{"none", 0, 1},
                        Case{"error", 0, 1}}) {
    SCOPED_TRACE(std::string(c.reply) + " " + std::to_string(c.reported));
    // Each case needs a start of its own, since the group is settled once per run.
    NewRun();
    Configure({{"justtrack", {{"testGroup", {{"reply", c.reply}, {"value", c.reported}, {"error", "backend down"}}}}}});
    OrvaneSDKBehaviour* sdk = StartSdk();
    // Even without latency, an answer comes on a later frame and not inside the request.
    Frames(2);
    Settings& s = Settings::Instance();
    OrvaneJusttrackTestGroupSettings* expected =
        c.group == 3 ? &s.testGroup3Settings : c.group == 2 ? &s.testGroup2Settings : &s.testGroup1Settings;
    EXPECT_EQ(sdk->ActiveTestGroupID, c.group);
    // Addresses are compared because the three records may hold equal values.
    EXPECT_EQ(&sdk->ActiveTestGroupSettings(), expected);
    EXPECT_FALSE(Logged("Entered EditorTestGroupSettings value is invalid"));  // group 7 falls back silently
    // Comparing two booleans demands the message in the error case and forbids it in the others.
    EXPECT_EQ(Logged("Failed to fetch test group index: backend down"), std::string(c.reply) == "error");
  }
}

TEST_F(SdkStartUp, AFixedGroupSkipsTheAttributionService) {
  settings.useEditorTestGroupSettingsOnBuild = true;
  settings.editorTestGroupID = 2;
  int found = 0;
  // Subscribed before the start because a fixed group is announced before StartSdk() returns; a
  // later subscriber would miss it.
  OrvaneSDKBehaviour::OnTestGroupFound.Add([&](int g) { found = g; });
  OrvaneSDKBehaviour* sdk = StartSdk();
  EXPECT_EQ(found, 2);
  EXPECT_EQ(&sdk->ActiveTestGroupSettings(), &Settings::Instance().testGroup2Settings);
  EXPECT_TRUE(Logged("Setting test group id manually to: 2"));
  EXPECT_FALSE(Logged("Fetching test group ID"));
}

TEST_F(SdkStartUp, WithoutTheAttributionTokenTheGroupIsStillAnswered) {
  // Of the two platform tokens, the Android one is what start-up reads in this test program.
  settings.justTrackAndroidToken.clear();
  OrvaneSDKBehaviour* sdk = StartSdk();
  Frames(2);
  EXPECT_TRUE(Logged("JustTrack token is invalid. SDK will not be initialized."));
  EXPECT_EQ(engine::vendors::justtrack::JustTrackSDKBehaviour::Instance(), nullptr);
  // The manager component still exists without a token, but it has no duration tracker, so its
  // callers must expect null here.
  EXPECT_EQ(OrvaneJustTrackManager::Instance()->levelDurationTracker(), nullptr);
  // Group 1 is answered in place of the service, so start-up does not stall waiting for it.
  EXPECT_EQ(sdk->ActiveTestGroupID, 1);
  EXPECT_TRUE(Logged("JustTrack : Got the test group ID: 1"));
}

TEST_F(SdkStartUp, TheTestGroupStepsRunOncePerRun) {
  settings.useEditorTestGroupSettingsOnBuild = true;
  int found = 0;
  OrvaneSDKBehaviour::OnTestGroupFound.Add([&](int) { ++found; });
  StartSdk();
  // A second SDK object destroys itself before it does anything.
  engine::GameObject* second = engine::GameObject::Create("OrvaneSDK");
  second->AddComponent<OrvaneSDKBehaviour>();
  // One frame lets the second object go away before the components are counted.
  Frames(1);
  EXPECT_EQ(found, 1);
  EXPECT_TRUE(Logged("OrvaneSDK: Multiple instances detected, destroying self."));
  EXPECT_EQ(engine::FindObjectsByType<OrvaneSDKBehaviour>().size(), 1u);
}

TEST_F(SdkStartUp, TheInitializerMakesOnePersistentSdkObject) {
  // StartSdk() is not used here, so the test puts its record in place itself before the
  // initializer runs.
  Settings::Replace(settings);
  SdkModules saved = SdkModules::Get();
  OrvaneSDKInitializer::Run();
  OrvaneSDKInitializer::Run();
  // Put back before the first assertion, since a failing ASSERT leaves the test and would skip it.
  SdkModules::Get() = saved;
  ASSERT_NE(OrvaneSDKBehaviour::Instance(), nullptr);
  EXPECT_EQ(OrvaneSDKBehaviour::Instance()->gameObject().name(), "OrvaneSDK");
  // Objects in this scene survive the loading of another scene, which is what keeps the SDK alive
  // through the whole run.
  EXPECT_EQ(&OrvaneSDKBehaviour::Instance()->gameObject().scene(), &runtime().scenes().dontDestroyOnLoadScene());
  EXPECT_EQ(engine::FindObjectsByType<OrvaneSDKBehaviour>().size(), 1u);
}

// Which provider serves which ad type, decided only when consent is over.
TEST_F(SdkStartUp, ProviderRegistrationMatrix) {
  using Types = std::set<AdType>;
  struct Case {
    const char* name;
    bool banner, interstitial, rewarded, appOpen, admobOnlyBanner;
    const char* admobBannerId;
    Types ironsourceTypes, admobTypes;
  };
  // A banner goes to AdMob only when the group asks for it and a placement id exists. With the id
  // missing, as in the third case, or the switch off, as in the last, ironSource keeps it.
  // Interstitials and rewarded videos go to ironSource, app open ads to AdMob.
  const Case cases[] = {
      {"defaults", true, true, true, false, false, "",
       {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo}, {}},
      {"AdMob banner", true, true, true, false, true, "admob-banner",
       {AdType::Interstitial, AdType::RewardedVideo}, {AdType::Banner}},
      {"AdMob banner wanted without its id", true, false, false, false, true, "", {AdType::Banner}, {}},
      {"app open only", false, false, false, true, false, "", {}, {AdType::AppOpen}},
      {"everything", true, true, true, true, false, "admob-banner",
       {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo}, {AdType::AppOpen}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    // The five switches and the placement id are set for each case, so nothing carries over from
    // the case before.
    OrvaneJusttrackTestGroupSettings& group = settings.testGroup1Settings;
    group.isBannerEnabled = c.banner;
    group.isInterstitialEnabled = c.interstitial;
    group.isRewardedVideoEnabled = c.rewarded;
    group.isAppOpenEnabled = c.appOpen;
    group.isAdmobOnlyBanner = c.admobOnlyBanner;
    settings.admobSettings.bannerPlacementIdAndroid = c.admobBannerId;
    StartSdkWithConsent();
    // Stops the test here when no providers were made, because the lines below go through their
    // pointers.
    ASSERT_EQ(providerCreations, 1);
    EXPECT_EQ(ironsource->enabled, c.ironsourceTypes);
    EXPECT_EQ(admob->enabled, c.admobTypes);
    // One init call belongs to each registered type: the defaults give 3 for ironSource and 0 for
    // AdMob.
    EXPECT_EQ(ironsource->initCalls, static_cast<int>(c.ironsourceTypes.size()));
    EXPECT_EQ(admob->initCalls, static_cast<int>(c.admobTypes.size()));
  }
}

TEST_F(SdkStartUp, NoIronSourceAppIdMeansNoProvidersAtAll) {
  settings.ironsourceSettings.AppIdAndroid.clear();
  OrvaneSDKBehaviour* sdk = StartSdkWithConsent();
  // Shows that start-up did get past consent, so the absence of providers comes from the blank id
  // and not from waiting.
  EXPECT_TRUE(Logged("Consent already granted. Skipping form display."));
  EXPECT_EQ(providerCreations, 0);
  EXPECT_FALSE(sdk->IsInterstitialAvailable());
  EXPECT_FALSE(sdk->IsRewardedVideoAvailable());
}

TEST_F(SdkStartUp, WithNothingToRegisterTheAppOpenWaitEndsOnce) {
  OrvaneJusttrackTestGroupSettings& group = settings.testGroup1Settings;
  group.isBannerEnabled = group.isInterstitialEnabled = group.isRewardedVideoEnabled = group.isAppOpenEnabled = false;
  int finished = 0;
  // A marker that is not null and is never dereferenced: seen can become null only when the event
  // hands over null.
  const AdEventInfo* seen = reinterpret_cast<const AdEventInfo*>(1);
  OrvaneSDKBehaviour::OnAppOpenAdFinished.Add([&](const AdEventInfo* info) {
    ++finished;
    seen = info;
  });
  StartSdkWithConsent();
  // Whoever waits for the app open ad is released even when none can come, with null instead of ad
  // details.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(seen, nullptr);
}

TEST_F(SdkStartUp, AdHooksSeeTheSubscribersOfTheirMoment) {
  int early = 0, late = 0;
  OrvaneSDKBehaviour::OnAdAvailable.Add([&](const AdEventInfo&) { ++early; });
  StartSdkWithConsent();
  // Registration has already taken over the subscribers it found, so one added afterwards hears
  // nothing from these providers.
  OrvaneSDKBehaviour::OnAdAvailable.Add([&](const AdEventInfo&) { ++late; });
  ironsource->Emit(AdType::Interstitial, AdEvent::Loaded, "Level");
  EXPECT_EQ(early, 1);
  EXPECT_EQ(late, 0);
}

TEST_F(SdkStartUp, WithoutAConnectivityControllerTheCheckIsSkippedWithAnError) {
  settings.testGroup1Settings.isInternetConnectionCheckEnabled = true;
  // Removed before the start, with the check switched on, so the SDK meets the missing controller
  // when the group arrives.
  SdkModules::Get().internetConnectionController = nullptr;
  StartSdkWithConsent();
  EXPECT_TRUE(Logged("InternetConnectionController is Null."));
  // The missing controller costs only the check; the start still reaches the providers.
  EXPECT_EQ(providerCreations, 1);
}

TEST_F(SdkStartUp, SessionIdIsRegionDeviceAndUtcTicks) {
  OrvaneSDKBehaviour* sdk = StartSdk();
  const std::string id = sdk->GetSessionId();
  // Two capital letters, 32 hexadecimal digits and 18 digits of ticks, joined by underscores.
  EXPECT_TRUE(std::regex_match(id, std::regex("[A-Z]{2}_[0-9a-f]{32}_[0-9]{18}"))) << id;
  // The ticks come from the fixture's clock, so the id can be compared exactly as long as no time
  // passes after the start.
  EXPECT_TRUE(id.ends_with("_" + std::to_string(LocalSessionIdProvider::UtcTicks(clock().UtcNow()))));
  Frames(10);
  // The id is kept and not worked out again, although the clock has moved on by ten frames.
  EXPECT_EQ(sdk->GetSessionId(), id);
  // Known values of the tick count.
  EXPECT_EQ(LocalSessionIdProvider::UtcTicks(std::chrono::sys_days{std::chrono::year{1970} / 1 / 1}),
            621355968000000000);
  // A tick is 100 nanoseconds, so a day has 864000000000. From 1970 to 2000 there are 10957 days,
  // or 9466848000000000 ticks, which added to the value above give this one.
  EXPECT_EQ(LocalSessionIdProvider::UtcTicks(std::chrono::sys_days{std::chrono::year{2000} / 1 / 1}),
            630822816000000000);
}

TEST_F(SdkStartUp, FacebookStartsWithItsIdsAndActivatesTheApp) {
  StartSdk();
  Frames(2);
  EXPECT_THAT(EventNames(engine::vendors::EventSink::Facebook), ElementsAre("fb_mobile_activate_app"));

  NewRun();
  // The activation event of the first start must go, or it would be counted against the start
  // without a token.
  ForgetEvents();
  settings.facebookClientToken.clear();
  StartSdk();
  Frames(2);
  EXPECT_THAT(EventNames(engine::vendors::EventSink::Facebook), IsEmpty());
}

}  // namespace
}  // namespace Orvane::testing
