/*
 * Checks the ad manager's decisions in isolation, with scripted providers in place of a network.
 * Tests put ad types into a provider's available set, make requests through the manager, and then
 * play the network's part by emitting events or calling the callbacks the provider was handed.
 * Outcomes are read from the providers' recorded loads and shows and from counters attached to the
 * manager's hooks. Much depends on two pieces of manager state: which ad is on screen, and the
 * callbacks stored for the current request.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/application_pause.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "publisher_sdk/ads/ad_manager.h"
#include "sdk/sdk_ads_test_provider.h"

namespace Orvane {
namespace {

using testing::TestAdProvider;

// An ad manager on an SDK-like object, with two providers and recorders on every hook.
class AdManagerTest : public ::testing::Test {
 protected:
  // The providers are created but not registered; each test chooses their roles with
  // AddAdProvider.
  AdManagerTest() {
    auto* sdk = engine::GameObject::Create("OrvaneSDK");
    manager = sdk->AddComponent<AdManager>();
    main = sdk->AddComponent<TestAdProvider>("MainNet");
    fallback = sdk->AddComponent<TestAdProvider>("FallbackNet");
    manager->OnPaid = [this](const AdEventInfo&) { ++paid; };
    manager->OnLoad = [this](const AdEventInfo& info) { loaded.push_back(info.adType); };
    manager->OnTrackAdEvent = [this](const AdEventInfo& info) { tracked.emplace_back(info.adType, info.adEvent); };
    manager->OnResetInterstitialTime = [this] { ++resets; };
    // Records whether an event came with the call: true when a provider reported the finish, false
    // when the manager ended the wait itself.
    manager->OnAppOpenFinished = [this](const AdEventInfo* info) { appOpenFinished.push_back(info != nullptr); };
  }

  // Shows with recording callbacks.
  void Show(AdType type, const std::string& placement = "Default") {
    manager->ShowAd(
        type, placement, [this] { ++successes; }, [this](const AdError& e) { failures.push_back(e); });
  }

  // Declared first, so it exists before the constructor creates objects and outlives the other
  // members.
  engine::Runtime runtime;
  AdManager* manager = nullptr;
  TestAdProvider* main = nullptr;
  TestAdProvider* fallback = nullptr;
  int paid = 0, resets = 0, successes = 0;
  std::vector<AdType> loaded;
  std::vector<std::pair<AdType, AdEvent>> tracked;
  std::vector<bool> appOpenFinished;
  std::vector<AdError> failures;
};

// The main provider is asked first, then the fallback, and the request fails with an error naming
// the last provider asked. When a required provider is not there at all, the source is empty.
TEST_F(AdManagerTest, ShowAdDecidesByAvailabilityAndFallback) {
  enum class Setup { NoProvider, MainOnly, MainFlaggedWithoutFallback, MainAndFallback };
  struct Case {
    const char* what;
    Setup setup;
    bool mainHasAd, fallbackHasAd;
    const char* shownBy;  // nullptr: nobody shows
    const char* error;
    const char* source;
    // Loads expected as a result of the refused show; a show that succeeds triggers none.
    std::vector<AdType> mainLoads, fallbackLoads;
  };
  const AdType R = AdType::RewardedVideo;
  // A provider that was asked and had no ad is told to load, so "neither has an ad" expects one
  // load on each side. The flagged case expects none, even for the main provider.
  const Case cases[] = {
      {"no provider", Setup::NoProvider, false, false, nullptr, "There is no provider for the requested ad type", "", {}, {}},
      {"main has an ad", Setup::MainOnly, true, false, "MainNet", nullptr, nullptr, {}, {}},
      {"main has none, no fallback", Setup::MainOnly, false, false, nullptr, "Ad is not available for main provider",
       "MainNet", {R}, {}},
      {"flagged fallback missing", Setup::MainFlaggedWithoutFallback, false, false, nullptr,
       "There is no fallback provider for the requested ad type too", "", {}, {}},
      {"fallback has an ad", Setup::MainAndFallback, false, true, "FallbackNet", nullptr, nullptr, {}, {}},
      {"neither has an ad", Setup::MainAndFallback, false, false, nullptr, "Ad is not available for fallback provider",
       "FallbackNet", {R}, {R}},
      {"main wins over fallback", Setup::MainAndFallback, true, true, "MainNet", nullptr, nullptr, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Registrations cannot carry over between cases because each gets a new manager and providers.
    // The fixture's hooks stay on the first manager; only the show callbacks record here.
    auto* sdk = engine::GameObject::Create("OrvaneSDK");
    manager = sdk->AddComponent<AdManager>();
    main = sdk->AddComponent<TestAdProvider>("MainNet");
    fallback = sdk->AddComponent<TestAdProvider>("FallbackNet");
    failures.clear();
    if (c.setup == Setup::MainOnly || c.setup == Setup::MainFlaggedWithoutFallback) manager->AddAdProvider(R, main);
    // Sets the flag without registering a fallback, a state that AddAdProvider with a fallback
    // does not produce.
    if (c.setup == Setup::MainFlaggedWithoutFallback) main->SetHasFallbackProvider(true);
    if (c.setup == Setup::MainAndFallback) manager->AddAdProvider(R, main, fallback);
    if (c.mainHasAd) main->available.insert(R);
    if (c.fallbackHasAd) fallback->available.insert(R);

    Show(R, "SecondChance");

    const bool shown = c.shownBy != nullptr;
    // A refused request must not leave the manager believing that an ad is on screen.
    EXPECT_EQ(manager->IsShowingAd(), shown);
    EXPECT_EQ(main->shows.size(), shown && std::string(c.shownBy) == "MainNet" ? 1u : 0u);
    EXPECT_EQ(fallback->shows.size(), shown && std::string(c.shownBy) == "FallbackNet" ? 1u : 0u);
    if (c.error) {
      ASSERT_EQ(failures.size(), 1u);
      EXPECT_EQ(failures[0].ErrorMessage(), c.error);
      EXPECT_EQ(failures[0].AdSource(), c.source);
      EXPECT_EQ(failures[0].PlacementName(), "SecondChance");
    } else {
      EXPECT_TRUE(failures.empty());
    }
    EXPECT_EQ(main->loads, c.mainLoads);
    EXPECT_EQ(fallback->loads, c.fallbackLoads);
  }
}

TEST_F(AdManagerTest, ProvidersGetTheRequestsPlacementAndCallbacks) {
  manager->AddAdProvider(AdType::Interstitial, main);
  main->available.insert(AdType::Interstitial);
  Show(AdType::Interstitial, "Default");
  ASSERT_EQ(main->shows.size(), 1u);
  EXPECT_EQ(main->shows[0].second, "Default");
  // Calls the callback the manager handed over, as a provider does when its ad ends well.
  main->success();
  EXPECT_EQ(successes, 1);
}

TEST_F(AdManagerTest, MainShowFailureMovesToTheFallbackWithTheStoredCallbacks) {
  const AdType I = AdType::Interstitial;
  manager->AddAdProvider(I, main, fallback);
  main->available.insert(I);
  fallback->available.insert(I);
  Show(I, "Default");
  // A later request without callbacks keeps the first one's.
  manager->ShowAd(I, "Default", nullptr, nullptr);
  // The event carries no callbacks, so the manager has to pass on the ones it stored when the ad
  // was requested.
  main->Emit(I, AdEvent::FailedToShow, "Default");

  EXPECT_TRUE(manager->IsShowingAd());
  ASSERT_EQ(fallback->shows.size(), 1u);
  EXPECT_EQ(fallback->shows[0].second, "Default");
  ASSERT_TRUE(fallback->success);
  // Reaching the counter proves that the first request's callback travelled through the manager to
  // the second provider.
  fallback->success();
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(tracked.empty()) << "the fallback handles it; nothing is reported as failed";
}

TEST_F(AdManagerTest, MainShowFailureWithoutAFallbackAdFailsTheCallerOnce) {
  const AdType I = AdType::Interstitial;
  manager->AddAdProvider(I, main, fallback);
  main->available.insert(I);
  Show(I, "Default");
  // The main provider's ad is gone after the failed show, and the fallback never had one, so
  // nobody can take over.
  main->available.clear();
  main->Emit(I, AdEvent::FailedToShow, "Default");
  main->Emit(I, AdEvent::FailedToShow, "Default");  // the stored callback was cleared by the first

  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].ErrorMessage(), "Ad is not available for fallback provider");
  EXPECT_EQ(failures[0].AdSource(), "FallbackNet");
  EXPECT_FALSE(manager->IsShowingAd());
  // Each of the two failure events makes both providers load again, hence two loads each, although
  // the caller hears of the failure once.
  EXPECT_EQ(main->loads, (std::vector<AdType>{I, I}));
  EXPECT_EQ(fallback->loads, (std::vector<AdType>{I, I}));
}

TEST_F(AdManagerTest, MainShowFailureWithoutFallbackIsTrackedAndReloaded) {
  const AdType R = AdType::RewardedVideo;
  manager->AddAdProvider(R, main);
  main->available.insert(R);
  Show(R);
  // Leaves the provider without an ad when the failure arrives, as if the show had used it up.
  main->available.clear();
  main->Emit(R, AdEvent::FailedToShow, "Default");
  EXPECT_FALSE(manager->IsShowingAd());
  EXPECT_TRUE(failures.empty()) << "the provider tells the caller itself";
  EXPECT_EQ(tracked, (std::vector<std::pair<AdType, AdEvent>>{{R, AdEvent::FailedToShow}}));
  // The one load comes from the failure: the show found an ad ready and requested nothing.
  EXPECT_EQ(main->loads, std::vector<AdType>{R});
}

// Both providers hold an app-open ad here, so it is the ad type, not a lack of ads, that keeps the
// fallback from stepping in.
TEST_F(AdManagerTest, AppOpenShowFailureOnlyClearsTheFlag) {
  manager->AddAdProvider(AdType::AppOpen, main, fallback);
  main->available.insert(AdType::AppOpen);
  fallback->available.insert(AdType::AppOpen);
  Show(AdType::AppOpen);
  main->Emit(AdType::AppOpen, AdEvent::FailedToShow);
  EXPECT_FALSE(manager->IsShowingAd());
  EXPECT_TRUE(fallback->shows.empty());
  EXPECT_TRUE(main->loads.empty());
}

// Emits one event per case while an interstitial is on screen and checks every reaction, including
// the ones that must not happen.
TEST_F(AdManagerTest, EventsRouteByTypeAndEvent) {
  struct Case {
    const char* what;
    AdType type;
    AdEvent event;
    // Expected reactions in order: load hook, tracking hook, a new load, a cooldown restart, and
    // the end of the ad on screen.
    bool onLoad, tracked, preload, reset, endsTheInterstitialOnScreen;
  };
  const Case cases[] = {
      {"interstitial loaded", AdType::Interstitial, AdEvent::Loaded, true, true, false, false, false},
      {"banner loaded is not tracked", AdType::Banner, AdEvent::Loaded, true, false, false, false, false},
      {"app-open loaded is ignored", AdType::AppOpen, AdEvent::Loaded, false, false, false, false, false},
      {"untyped loaded is ignored", AdType::None, AdEvent::Loaded, false, false, false, false, false},
      {"load failure", AdType::RewardedVideo, AdEvent::FailedToLoad, false, true, false, false, false},
      {"interstitial closed", AdType::Interstitial, AdEvent::Closed, false, true, true, true, true},
      {"rewarded closed restarts the cooldown", AdType::RewardedVideo, AdEvent::Closed, false, true, true, true, false},
      {"banner closed", AdType::Banner, AdEvent::Closed, false, false, false, false, false},
      {"app-open closed", AdType::AppOpen, AdEvent::Closed, false, false, false, false, false},
      {"clicked", AdType::Interstitial, AdEvent::Clicked, false, false, false, false, false},
      {"rewarded", AdType::RewardedVideo, AdEvent::Rewarded, false, false, false, false, false},
  };
  // One provider serves all four types, so the outcome depends on the event's type and not on who
  // sent it.
  for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo, AdType::AppOpen})
    manager->AddAdProvider(type, main);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts an interstitial on screen for the first case and again after the case that closes it;
    // the other cases reuse the one still showing.
    if (!manager->IsShowingAd()) {
      main->available = {AdType::Interstitial};
      Show(AdType::Interstitial);
      // Emptied so that the provider has no ad when a close asks for the next one.
      main->available.clear();
    }
    // Cleared after the show above, so that only reactions to the emitted event are counted.
    loaded.clear();
    tracked.clear();
    main->loads.clear();
    resets = 0;
    main->Emit(c.type, c.event);
    EXPECT_EQ(loaded.size(), c.onLoad ? 1u : 0u);
    EXPECT_EQ(tracked.size(), c.tracked ? 1u : 0u);
    EXPECT_EQ(main->loads.size(), c.preload ? 1u : 0u);
    EXPECT_EQ(resets, c.reset ? 1 : 0);
    // Only the ad's own close ends it: another type's close leaves it on screen.
    EXPECT_EQ(manager->IsShowingAd(), !c.endsTheInterstitialOnScreen);
  }
}

// A paid event counts when it carries an impression record from either network; its ad type does
// not matter.
TEST_F(AdManagerTest, PaidEventsNeedRevenueData) {
  manager->AddAdProvider(AdType::Interstitial, main);
  main->Emit(AdType::Interstitial, AdEvent::Paid);
  EXPECT_EQ(paid, 0);
  AdEventInfo admob(AdType::Interstitial, AdEvent::Paid);
  // A default record is enough: its presence is what counts, not the amount inside.
  admob.admobImpressionData = engine::vendors::admob::AdValue{};
  main->Emit(admob);
  AdEventInfo ironsource(AdType::None, AdEvent::Paid);
  ironsource.ironsourceImpressionData = engine::vendors::ironsource::ImpressionData{};
  main->Emit(ironsource);
  EXPECT_EQ(paid, 2);
}

// One provider serving three types is one subscriber: one revenue event per impression, one
// preload and one cooldown restart per close.
TEST_F(AdManagerTest, AProviderOfThreeTypesHasEachEventHandledOnce) {
  // Registers the same provider three times; were the manager to subscribe each time, every count
  // below would be three times as high.
  for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo}) manager->AddAdProvider(type, main);
  EXPECT_EQ(main->OnAdEvent().empty(), false);

  AdEventInfo impression(AdType::None, AdEvent::Paid);
  impression.ironsourceImpressionData = engine::vendors::ironsource::ImpressionData{};
  main->Emit(impression);
  main->Emit(AdType::Interstitial, AdEvent::Closed, "Default");
  main->Emit(AdType::Interstitial, AdEvent::Loaded);

  EXPECT_EQ(paid, 1);
  EXPECT_EQ(main->loads, std::vector<AdType>{AdType::Interstitial});
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(loaded.size(), 1u);
  // The close and the load are tracked; the impression goes to the paid hook alone.
  EXPECT_EQ(tracked.size(), 2u);
}

TEST_F(AdManagerTest, AProviderThatIsMainForOneTypeAndFallbackForAnotherSpeaksInTheRoleOfTheEventsType) {
  manager->AddAdProvider(AdType::Interstitial, main, fallback);
  // Here the same provider is the main one, with no fallback behind it.
  manager->AddAdProvider(AdType::RewardedVideo, fallback);
  fallback->available.insert(AdType::Interstitial);
  Show(AdType::Interstitial);  // main has none: the fallback shows
  ASSERT_EQ(fallback->shows.size(), 1u);
  fallback->Emit(AdType::Interstitial, AdEvent::FailedToShow);
  EXPECT_FALSE(manager->IsShowingAd());
  EXPECT_TRUE(tracked.empty()) << "as the interstitial fallback it only clears the flag";

  // From the main rewarded provider the same kind of event is tracked, so the role is looked up by
  // the event's type.
  fallback->Emit(AdType::RewardedVideo, AdEvent::FailedToShow);
  EXPECT_EQ(tracked, (std::vector<std::pair<AdType, AdEvent>>{{AdType::RewardedVideo, AdEvent::FailedToShow}}));
}

TEST_F(AdManagerTest, AShowRequestCompletesOnce) {
  const AdType I = AdType::Interstitial;
  manager->AddAdProvider(I, main, fallback);
  main->available.insert(I);
  Show(I);
  main->success();
  // A provider may call both callbacks; after the first, the request is finished and the second is
  // ignored.
  main->failure(AdError("late failure", "MainNet", "Default"));
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(failures.empty());

  // The finished request's failure callback is still stored; a later request without callbacks
  // whose main provider fails to show must not complete the first one again.
  manager->ShowAd(I, "Default", nullptr, nullptr);
  main->Emit(I, AdEvent::FailedToShow);
  EXPECT_TRUE(failures.empty());
}

TEST_F(AdManagerTest, LoadAdSkipsProvidersThatHoldAnAd) {
  const AdType I = AdType::Interstitial;
  manager->AddAdProvider(I, main, fallback);
  main->available.insert(I);
  manager->LoadAd(I);
  // A main provider that holds an ad settles the matter: the fallback is empty at this point and
  // is still not asked to load.
  EXPECT_TRUE(main->loads.empty());
  EXPECT_TRUE(fallback->loads.empty());

  main->available.clear();
  fallback->available.insert(I);
  // Now the main provider is empty and loads, while the fallback is skipped because it already has
  // an ad.
  manager->LoadAd(I);
  EXPECT_EQ(main->loads, std::vector<AdType>{I});
  EXPECT_TRUE(fallback->loads.empty());

  manager->LoadAd(AdType::Banner);  // no provider: nothing
  EXPECT_EQ(main->loads.size(), 1u);
}

TEST_F(AdManagerTest, AvailabilityAsksTheFallbackOnlyWhenTheMainHasNone) {
  // With nothing registered the answer is simply no, not an error.
  EXPECT_FALSE(manager->IsAdAvailable(AdType::Interstitial));
  manager->AddAdProvider(AdType::Interstitial, main, fallback);
  EXPECT_FALSE(manager->IsAdAvailable(AdType::Interstitial));
  fallback->available.insert(AdType::Interstitial);
  EXPECT_TRUE(manager->IsAdAvailable(AdType::Interstitial));
}

TEST_F(AdManagerTest, RegistrationEnablesTypesAndInitialisesInRegistrationOrder) {
  auto* third = main->gameObject().AddComponent<TestAdProvider>("Third");
  manager->AddAdProvider(AdType::RewardedVideo, main, fallback);
  manager->AddAdProvider(AdType::Interstitial, main);
  manager->AddAdProvider(AdType::Banner, third);
  // Types are switched on by registration, for the fallback as well as the main provider, and only
  // those it was registered for.
  EXPECT_TRUE(main->IsRewardedVideoEnabled() && main->IsInterstitialEnabled() && !main->IsBannerEnabled());
  EXPECT_TRUE(fallback->IsRewardedVideoEnabled() && !fallback->IsInterstitialEnabled());
  // The flag comes from the rewarded registration and survives the later interstitial one, which
  // has no fallback.
  EXPECT_TRUE(main->HasFallBackProvider());
  EXPECT_FALSE(fallback->HasFallBackProvider());

  manager->Initialize(false);
  EXPECT_EQ(main->initCalls, 2) << "once per registration; providers ignore the repeats";
  EXPECT_EQ(fallback->initCalls, 1);
  EXPECT_EQ(third->initCalls, 1);
  // With providers registered, Initialize does not end the app-open wait by itself, even though
  // none of them serves that type.
  EXPECT_TRUE(appOpenFinished.empty());
}

TEST_F(AdManagerTest, InitializeWithoutProvidersFinishesTheAppOpenWaitOnce) {
  manager->Initialize(true);
  // One entry means the hook ran once, and false means it ran without an event, since no provider
  // could report one.
  EXPECT_EQ(appOpenFinished, std::vector<bool>{false});
}

TEST_F(AdManagerTest, AppOpenFinishedComesFromTheMainAppOpenProvider) {
  manager->AddAdProvider(AdType::AppOpen, main, fallback);
  // Neither of these may end the wait: the first comes from the fallback, the second has the wrong
  // ad type.
  fallback->Emit(AdType::AppOpen, AdEvent::Finished);
  main->Emit(AdType::Interstitial, AdEvent::Finished);
  EXPECT_TRUE(appOpenFinished.empty());
  main->Emit(AdType::AppOpen, AdEvent::Finished);
  EXPECT_EQ(appOpenFinished, std::vector<bool>{true});
}

TEST_F(AdManagerTest, AnAdOnScreenStaysThroughTheBackgroundAndRefusesOtherShowsUntilItsOwnClose) {
  manager->AddAdProvider(AdType::Interstitial, main);
  manager->AddAdProvider(AdType::RewardedVideo, main);
  manager->AddAdProvider(AdType::AppOpen, main);
  // All three types are available, so the refusals below can only be due to the ad already on
  // screen.
  main->available = {AdType::Interstitial, AdType::RewardedVideo, AdType::AppOpen};
  manager->ShowAd(AdType::RewardedVideo, "Continue", [this] { ++successes; }, nullptr);
  engine::ApplicationPause& pause = engine::ApplicationPause::Current();
  // Going to the background and returning must not be taken for the end of the ad.
  pause.Set(true);
  pause.Set(false);
  EXPECT_TRUE(manager->IsShowingAd());
  EXPECT_EQ(manager->AdOnScreen(), AdType::RewardedVideo);
  EXPECT_TRUE(main->loads.empty());

  for (AdType type : {AdType::Interstitial, AdType::RewardedVideo, AdType::AppOpen}) {
    SCOPED_TRACE(AdTypeName(type));
    failures.clear();
    // The type that is already showing is refused like the others, and the error goes to the
    // refused request's own callback.
    Show(type, "LevelEnd");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].ErrorMessage(), "There is an ad on the screen");
  }
  EXPECT_EQ(main->shows.size(), 1u) << "nothing else reached the provider";
  // Still the first show's callback, because no refused request reached the provider to replace
  // it.
  main->success();  // the rewarded video's own close
  // The close event is what frees the screen; the success callback above just completes the
  // request.
  main->Emit(AdType::RewardedVideo, AdEvent::Closed);
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(manager->IsShowingAd());
  Show(AdType::Interstitial, "LevelEnd");
  EXPECT_EQ(main->shows.size(), 2u);
}

TEST_F(AdManagerTest, BannerControlsReachTheFallbackOnlyWhenFlagged) {
  manager->HideBanners();  // no banner provider: nothing happens
  manager->AddAdProvider(AdType::Banner, main, fallback);
  manager->HideBanners();
  manager->DisableBanners();
  manager->ShowBanners();
  // The main provider and its flagged fallback each receive the hide and the disable, which makes
  // two of each.
  EXPECT_EQ(main->bannerHides + fallback->bannerHides, 2);
  EXPECT_EQ(main->bannerDisables + fallback->bannerDisables, 2);
  ASSERT_EQ(main->shows.size(), 1u);
  // ShowBanners reaches the main provider with an empty placement, although its available set is
  // empty.
  EXPECT_EQ(main->shows[0], (std::pair<AdType, std::string>{AdType::Banner, ""}));
  EXPECT_TRUE(fallback->shows.empty());
  // Banners do not count as an ad on screen, so they never block other shows here.
  EXPECT_FALSE(manager->IsShowingAd());

  main->SetHasFallbackProvider(false);
  manager->HideBanners();
  // Still one, from the first hide: without the flag the fallback is left alone even though it
  // remains registered.
  EXPECT_EQ(fallback->bannerHides, 1);
}

TEST_F(AdManagerTest, ADestroyedProviderReadsAsAbsent) {
  manager->AddAdProvider(AdType::Interstitial, main);
  // The manager is not told about the removal, so it has to notice on its own that the provider it
  // registered is gone.
  engine::Destroy(main);
  // Destruction is deferred, so a frame is stepped before the show.
  runtime.Step(1.0 / 60);
  Show(AdType::Interstitial);
  ASSERT_EQ(failures.size(), 1u);
  // The error is the one for a missing provider, not the one for a provider without an ad.
  EXPECT_EQ(failures[0].ErrorMessage(), "There is no provider for the requested ad type");
}

}  // namespace
}  // namespace Orvane
