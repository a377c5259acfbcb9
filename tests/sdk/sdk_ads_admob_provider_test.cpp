/*
 * Drives the AdMob provider through simulated ads and checks the events, callbacks and log lines
 * it produces. A test usually writes the simulated network's settings, makes the provider, calls
 * Init and lets time pass in small steps, since initialising and loading both take time. The first
 * session matters throughout: it reports the app-open ad as finished without loading it, while
 * later sessions hold the other loads back until the app-open ad has answered. Each shown ad is
 * used up, so another load is needed before the next show.
 */
#include <chrono>
#include <memory>

#include "engine/time/clock.h"
#include "engine/vendors/ad_network/banner_strip.h"
#include "publisher_sdk/ads/ad_manager.h"
#include "publisher_sdk/ads/admob_ad_provider.h"
#include "sdk/sdk_ads_fixture.h"

namespace Orvane {
namespace {

using namespace std::chrono_literals;

// An AdMob provider on the SDK object, registered the way the ad manager does it.
class AdmobProviderTest : public testing::AdsTest {
 protected:
  // Listens before returning, so events set off by Init are recorded. Each call adds another
  // component to the SDK object, so tests that call it in a loop destroy the last one first.
  AdmobAdProvider* Make(std::initializer_list<AdType> types) {
    provider = sdk->AddComponent<AdmobAdProvider>();
    for (AdType type : types) provider->SetAdTypeEnabled(type, true);
    Listen(*provider);
    return provider;
  }
  // A stored 0 marks a later session; with nothing stored the provider takes the run for the
  // first. The tests call this before making the provider.
  static void SetSecondSession() {
    engine::SettingsStore::Instance().SetInt(AdmobAdProvider::FirstSessionKey, 0);
  }
  AdmobAdProvider* provider = nullptr;
};

TEST_F(AdmobProviderTest, FirstSessionFinishesAtOnceAndLoadsTheOtherAds) {
  Make({AdType::AppOpen, AdType::Banner, AdType::Interstitial, AdType::RewardedVideo});
  EXPECT_TRUE(provider->IsFirstSession());
  provider->Init(false);
  Seconds(0.15);  // initialised, the other loads under way
  // Compares the whole list, so it also shows that no load has answered yet at this point.
  EXPECT_EQ(events, (std::vector<testing::ReportedEvent>{{AdType::AppOpen, AdEvent::Finished, "admob-appopen", ""}}));
  EXPECT_TRUE(log.Contains("App open ad finish callback triggered on first session earlier for faster level loading"));
  EXPECT_FALSE(log.Contains("Loading app open ad..."));
  // The fallback is 1, so a 0 can only have been stored. The next check wants it saved already,
  // not just set in memory.
  EXPECT_EQ(engine::SettingsStore::Instance().GetInt(AdmobAdProvider::FirstSessionKey, 1), 0);
  EXPECT_FALSE(engine::SettingsStore::Instance().hasUnsavedChanges());
  for (const char* line : {"Loading banner ad...", "Loading interstitial ad...", "Loading rewarded video ad..."})
    EXPECT_TRUE(log.Contains(line)) << line;

  Seconds(0.15);
  EXPECT_EQ(Count(AdType::Banner, AdEvent::Loaded), 1u);
  EXPECT_EQ(Count(AdType::Interstitial, AdEvent::Loaded), 1u);
  EXPECT_EQ(Count(AdType::RewardedVideo, AdEvent::Loaded), 1u);
  EXPECT_EQ(Overlay(), nullptr) << "no app-open ad on the first run";
}

TEST_F(AdmobProviderTest, LaterSessionShowsTheAppOpenAdThenLoadsTheOthers) {
  struct Case {
    const char* what;
    const char* loadFailure;
    bool shown;
  };
  for (const Case& c : {Case{"filled", "", true}, Case{"failed", "No ad config.", false}}) {
    SCOPED_TRACE(c.what);
    // The recorded events are shared by both cases, and the counts below start from zero for each.
    events.clear();
    SetSecondSession();
    Set("admob.appOpen.loadFailure", c.loadFailure);
    Make({AdType::AppOpen, AdType::Interstitial});
    EXPECT_FALSE(provider->IsFirstSession());
    provider->Init(false);
    Seconds(0.15);
    EXPECT_TRUE(log.Contains("Loading app open ad..."));
    EXPECT_EQ(Count(AdType::Interstitial, AdEvent::Loaded), 0u) << "the others wait for the app-open answer";

    Seconds(0.1);  // the app-open answer
    EXPECT_EQ(Overlay() != nullptr, c.shown);
    // A filled ad finishes only when it is closed, while a failed load finishes at once, so the
    // game is not left waiting.
    EXPECT_EQ(Count(AdType::AppOpen, AdEvent::Finished), c.shown ? 0u : 1u);
    if (!c.shown) {
      EXPECT_EQ(*Last(AdType::AppOpen, AdEvent::FailedToLoad),
                (testing::ReportedEvent{AdType::AppOpen, AdEvent::FailedToLoad, "admob-appopen", "No ad config."}));
    }
    // The app-open ad is still on screen in the filled case: the others wait for its load to
    // answer, not for its close.
    Seconds(0.15);
    EXPECT_EQ(Count(AdType::Interstitial, AdEvent::Loaded), 1u);

    if (c.shown) {
      WatchAndClose();
      EXPECT_EQ(Count(AdType::AppOpen, AdEvent::Closed), 1u);
      EXPECT_EQ(Count(AdType::AppOpen, AdEvent::Finished), 1u);
      EXPECT_EQ(Count(AdType::AppOpen, AdEvent::Paid), 1u);
    }
    // Destruction is deferred, so a little time has to pass before the next case adds its own
    // provider.
    engine::Destroy(provider);
    Seconds(0.05);
  }
}

// The app-open ad opens by itself as soon as it loads; while it is up no other ad may show.
TEST_F(AdmobProviderTest, AnAppOpenAdThatOpensByItselfIsOnScreenForTheAdManager) {
  SetSecondSession();
  // No types are switched on here; handing the provider to the manager for a type has to do that.
  Make({});
  auto* manager = sdk->AddComponent<AdManager>();
  manager->AddAdProvider(AdType::AppOpen, provider);
  manager->AddAdProvider(AdType::Interstitial, provider);
  manager->Initialize(false);
  Seconds(0.5);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(manager->AdOnScreen(), AdType::AppOpen);
  // An interstitial is ready, so the refusal that follows can only come from the ad already on
  // screen.
  ASSERT_TRUE(manager->IsAdAvailable(AdType::Interstitial));
  manager->ShowAd(AdType::Interstitial, "LevelEnd", Success(), Failure());
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].ErrorMessage(), "There is an ad on the screen");
  // Still the app-open ad alone: the refused call opened nothing.
  EXPECT_EQ(engine::FindObjectsByType<engine::vendors::AdOverlay>().size(), 1u);

  WatchAndClose();
  EXPECT_FALSE(manager->IsShowingAd());
  // The same call goes through once the app-open ad has closed, so the refusal did not use up the
  // loaded interstitial.
  manager->ShowAd(AdType::Interstitial, "LevelEnd", Success(), Failure());
  EXPECT_EQ(manager->AdOnScreen(), AdType::Interstitial);
  WatchAndClose();
  EXPECT_EQ(successes, 1);
}

TEST_F(AdmobProviderTest, AHeldAppOpenAdExpiresAfterFourHours) {
  auto clock = std::make_shared<engine::ManualClock>(engine::TimePoint{} + 1000h);
  engine::Clock::Install(clock);
  SetSecondSession();
  Make({AdType::AppOpen});
  provider->Init(false);
  Seconds(0.3);
  WatchAndClose();  // the run's one app-open ad
  // Loaded after the run's app-open ad has been shown, so this one stays available without
  // opening.
  provider->LoadAd(AdType::AppOpen);
  Seconds(0.15);
  EXPECT_EQ(Overlay(), nullptr) << "a second one is held, not shown";
  EXPECT_TRUE(provider->IsAdAvailable(AdType::AppOpen));
  // The limit itself counts as expired: one second short of four hours the ad is still available,
  // at exactly four hours it is not.
  clock->Advance(4h - 1s);
  EXPECT_TRUE(provider->IsAdAvailable(AdType::AppOpen));
  clock->Advance(1s);
  EXPECT_FALSE(provider->IsAdAvailable(AdType::AppOpen));
  // The clock is shared by the whole process, so the manual one is taken out before other tests
  // run.
  engine::Clock::Install(nullptr);
}

TEST_F(AdmobProviderTest, RewardedSucceedsOnlyWithTheRewardBeforeTheClose) {
  struct Case {
    const char* what;
    const char* reward;
    double watchSeconds;
    bool success;
  };
  // Success needs the full watch and a reward that comes before the close. The ad's required time
  // lies between the two durations: 0.5 seconds is too short and 1.1 is enough.
  const Case cases[] = {
      {"watched to the end", "beforeClose", 1.1, true},
      {"closed early", "beforeClose", 0.5, false},
      {"network grants it after the close", "afterClose", 1.1, false},
      {"network never grants it", "never", 1.1, false},
  };
  Make({AdType::RewardedVideo});
  provider->Init(false);
  Seconds(0.3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    successes = 0;
    failures.clear();
    // The ad for this case is already loaded, so the setting has to take effect when the ad is
    // shown, not when it is loaded.
    Set("admob.rewarded.reward", c.reward);
    ASSERT_TRUE(provider->IsAdAvailable(AdType::RewardedVideo));
    provider->ShowAd(AdType::RewardedVideo, "SecondChance", Success(), Failure());
    WatchAndClose(c.watchSeconds);
    EXPECT_EQ(successes, c.success ? 1 : 0);
    const testing::ReportedEvent* closed = Last(AdType::RewardedVideo, AdEvent::Closed);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->placement, "SecondChance");
    if (c.success) {
      EXPECT_TRUE(failures.empty());
      EXPECT_EQ(closed->error, "");
    } else {
      // The caller's failure and the Closed event have to carry the same text; a successful close
      // has an empty error.
      ASSERT_EQ(failures.size(), 1u);
      EXPECT_EQ(failures[0].ErrorMessage(), "Rewarded Video has been closed without reward");
      EXPECT_EQ(failures[0].AdSource(), "Admob");
      EXPECT_EQ(failures[0].PlacementName(), "SecondChance");
      EXPECT_EQ(closed->error, "Rewarded Video has been closed without reward");
    }
    EXPECT_FALSE(provider->IsAdAvailable(AdType::RewardedVideo)) << "used";
    // Prepares the ad for the next case, as the provider is initialised only once, before the
    // loop.
    provider->LoadAd(AdType::RewardedVideo);
    Seconds(0.15);
  }
}

TEST_F(AdmobProviderTest, InitialisesOnceForThreeRegistrations) {
  Make({AdType::Banner, AdType::AppOpen});
  // The first call starts the work and the other two find it under way, which gives two notices,
  // one initialisation and one finished app-open ad.
  for (int i = 0; i < 3; ++i) provider->Init(false);
  Seconds(0.3);
  size_t ongoing = 0, initialised = 0;
  for (const std::string& line : log.Lines()) {
    ongoing += line.find("There is an ongoing initialization request") != std::string::npos;
    initialised += line.find("Admob : Initialized") != std::string::npos;
  }
  EXPECT_EQ(ongoing, 2u);
  EXPECT_EQ(initialised, 1u);
  EXPECT_EQ(Count(AdType::AppOpen, AdEvent::Finished), 1u);
}

TEST_F(AdmobProviderTest, LoadFailuresCarryTheMessageOrTheUnknownReason) {
  struct Case {
    const char* what;
    const char* loadFailure;
    bool noFill;
    const char* message;
  };
  // With no error text and no ad, the provider has to supply its own message.
  const Case cases[] = {
      {"error", "Network error", false, "Network error"},
      {"neither ad nor error", "", true, "Failed with unknown reason"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    Set("admob.interstitial.loadFailure", c.loadFailure);
    Set("admob.interstitial.noFill", c.noFill);
    Make({AdType::Interstitial});
    provider->Init(false);
    Seconds(0.3);
    EXPECT_EQ(*Last(AdType::Interstitial, AdEvent::FailedToLoad),
              (testing::ReportedEvent{AdType::Interstitial, AdEvent::FailedToLoad, "admob-inter", c.message}));
    EXPECT_FALSE(provider->IsAdAvailable(AdType::Interstitial));
    // Both settings are cleared so that the second load can succeed; otherwise it would fail for
    // the same reason again.
    Set("admob.interstitial.loadFailure", "");
    Set("admob.interstitial.noFill", false);
    provider->LoadAd(AdType::Interstitial);  // a failed load allows the next one
    Seconds(0.15);
    EXPECT_TRUE(provider->IsAdAvailable(AdType::Interstitial));
    engine::Destroy(provider);
    Seconds(0.05);
  }
}

TEST_F(AdmobProviderTest, InterstitialCloseAndShowFailureReachTheCaller) {
  Make({AdType::Interstitial});
  provider->Init(false);
  Seconds(0.3);
  provider->ShowAd(AdType::Interstitial, "Default", Success(), Failure());
  Seconds(0.5);
  Overlay()->Close();  // not yet: the countdown is running
  EXPECT_EQ(successes, 0);
  // Half a second has passed already, so this brings the total to 1.1 seconds, past the countdown
  // that refused the first close.
  WatchAndClose(0.6);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(*Last(AdType::Interstitial, AdEvent::Closed),
            (testing::ReportedEvent{AdType::Interstitial, AdEvent::Closed, "Default", ""}));
  const AdEventInfo* paid = Info(AdType::Interstitial, AdEvent::Paid);
  ASSERT_TRUE(paid && paid->admobImpressionData);
  // The paid event names the ad unit here, whereas the close event above carries the placement the
  // caller asked for.
  EXPECT_EQ(paid->placementName, "admob-inter");
  EXPECT_EQ(paid->providerName, "Admob");

  for (bool hasFallback : {false, true}) {
    SCOPED_TRACE(hasFallback ? "with a fallback" : "alone");
    failures.clear();
    // The FailedToShow event is expected either way; only the caller's failure callback depends on
    // this. Calling it with a fallback present would report a failure while another provider may
    // still show an ad.
    provider->SetHasFallbackProvider(hasFallback);
    Set("admob.interstitial.showFailure", "Ad failed to show.");
    provider->LoadAd(AdType::Interstitial);
    Seconds(0.15);
    provider->ShowAd(AdType::Interstitial, "Default", Success(), Failure());
    Seconds(0.05);
    EXPECT_EQ(*Last(AdType::Interstitial, AdEvent::FailedToShow),
              (testing::ReportedEvent{AdType::Interstitial, AdEvent::FailedToShow, "Default", "Ad failed to show."}));
    EXPECT_EQ(failures.size(), hasFallback ? 0u : 1u) << "with a fallback the ad manager answers the caller";
  }
}

TEST_F(AdmobProviderTest, PaidEventsCarryTheNetworksValue) {
  // In millionths of the currency unit: 1234 is 0.001234 euros.
  Set("admob.interstitial.revenueMicros", 1234);
  Set("admob.interstitial.currency", "EUR");
  Set("admob.interstitial.precision", "Precise");
  Make({AdType::Interstitial});
  provider->Init(false);
  Seconds(0.3);
  // Null callbacks have to be accepted. The paid event is expected soon after the ad opens,
  // without waiting for a close.
  provider->ShowAd(AdType::Interstitial, "Default", nullptr, nullptr);
  Seconds(0.05);
  ASSERT_EQ(Count(AdType::Interstitial, AdEvent::Paid), 1u);
  const AdEventInfo* paid = Info(AdType::Interstitial, AdEvent::Paid);
  ASSERT_TRUE(paid->admobImpressionData);
  EXPECT_EQ(paid->admobImpressionData->valueMicros, 1234);
  EXPECT_EQ(paid->admobImpressionData->currencyCode, "EUR");
  EXPECT_EQ(paid->admobImpressionData->precision, engine::vendors::admob::AdValue::PrecisionType::Precise);
}

TEST_F(AdmobProviderTest, BannerTakesAndFreesTheWhiteSpace) {
  std::vector<bool> space;
  // The hook is static and the lambda refers to a local list, so it is reset at the end; a later
  // banner would otherwise write to a list that is gone.
  AdProviderBase::bannerWhiteSpace = [&](bool shown) { space.push_back(shown); };
  Make({AdType::Banner});
  provider->Init(false);
  Seconds(0.3);
  auto* strip = engine::FindFirstObjectByType<engine::vendors::BannerStrip>();
  ASSERT_NE(strip, nullptr);
  // Visible without a call to ShowAd: a banner appears by itself once loaded.
  EXPECT_TRUE(strip->visible());
  EXPECT_TRUE(provider->IsAdAvailable(AdType::Banner));
  EXPECT_EQ(Count(AdType::Banner, AdEvent::Paid), 1u);
  provider->HideBanners();
  // Hiding keeps the strip object, so the same pointer serves for the next show. Disabling
  // destroys it, which is why it is looked up afresh after that.
  EXPECT_FALSE(strip->visible());
  provider->ShowAd(AdType::Banner, "", nullptr, nullptr);
  EXPECT_TRUE(strip->visible());
  provider->DisableBanners();
  Seconds(0.05);
  EXPECT_EQ(engine::FindFirstObjectByType<engine::vendors::BannerStrip>(), nullptr);
  EXPECT_FALSE(provider->IsAdAvailable(AdType::Banner));
  provider->LoadAd(AdType::Banner);  // one banner request per run
  Seconds(0.3);
  EXPECT_EQ(Count(AdType::Banner, AdEvent::Loaded), 1u);
  // The space is reported taken once and freed twice, so a listener has to cope with a repeated
  // false.
  EXPECT_EQ(space, (std::vector<bool>{true, false, false}));
  AdProviderBase::bannerWhiteSpace = nullptr;
}

}  // namespace
}  // namespace Orvane
