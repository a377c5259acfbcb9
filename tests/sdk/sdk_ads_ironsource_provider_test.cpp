/*
 * Runs the ironSource provider behind a real ad manager against the simulated network, checking
 * start-up, loading, shows, rewards, revenue and banners. A test usually starts the attribution
 * component, registers ad types, which also initialises the manager, and then steps time so that
 * the network can start and fill. Shows go through the manager, except where two ads must be open
 * together. Results are read from the fixture's recorded events, its callback counters and the
 * captured log. Failure and reward overrides are set before the load or show they should affect.
 */
#include "engine/platform/application_pause.h"
#include "engine/vendors/ironsource/ad_quality.h"
#include "engine/vendors/ironsource/iron_source.h"
#include "engine/vendors/justtrack/just_track_sdk.h"
#include "engine/vendors/justtrack/just_track_settings.h"
#include "publisher_sdk/ads/ad_manager.h"
#include "publisher_sdk/ads/ironsource_ad_provider.h"
#include "sdk/sdk_ads_fixture.h"

namespace Orvane {
namespace {

namespace jt = engine::vendors::justtrack;
using engine::vendors::ironsource::IronSource;

// An ironSource provider registered with an ad manager the way the SDK's start-up does it,
// with the attribution SDK running and holding the ironSource app key.
class IronsourceProviderTest : public testing::AdsTest {
 protected:
  IronsourceProviderTest() {
    jt::JustTrackSettings::Instance().androidIronSourceSettings.appKey = "iron-app";
    manager = sdk->AddComponent<AdManager>();
    provider = sdk->AddComponent<IronsourceAdProvider>();
    // Subscribes before any registration, so the first loads are counted too.
    Listen(*provider);
  }
  // The settings are a shared instance, so they are dropped here to keep this app key out of the
  // next test.
  ~IronsourceProviderTest() override { jt::JustTrackSettings::Forget(); }

  // Kept apart from the constructor because one test needs the provider to run without it.
  void StartAttribution() { sdk->AddComponent<jt::JustTrackSDKBehaviour>(); }
  // All types are added before the single Initialize call, so the provider knows its full set of
  // types when it starts.
  void Register(std::initializer_list<AdType> types, bool adQuality = false) {
    for (AdType type : types) manager->AddAdProvider(type, provider);
    manager->Initialize(adQuality);
  }
  // Counts log lines containing the fragment, not occurrences: a line that holds it twice counts
  // once. The log covers the whole test, so later counts include earlier steps.
  size_t Lines(const std::string& fragment) const {
    size_t n = 0;
    for (const std::string& line : log.Lines()) n += line.find(fragment) != std::string::npos;
    return n;
  }
  void Show(AdType type, const std::string& placement) { manager->ShowAd(type, placement, Success(), Failure()); }

  AdManager* manager = nullptr;
  IronsourceAdProvider* provider = nullptr;
};

TEST_F(IronsourceProviderTest, InitialisesOnceForThreeRegistrations) {
  StartAttribution();
  Register({AdType::Banner, AdType::Interstitial, AdType::RewardedVideo});
  // Each of the three registrations initialises the provider: the first starts the network and the
  // other two find that start under way.
  EXPECT_EQ(Lines("There is an ongoing initialization request"), 2u);
  // 18 frames cover the 0.1 s start followed by the 0.1 s fill, with a margin.
  Seconds(0.3);
  EXPECT_TRUE(provider->IsInitialized());
  EXPECT_EQ(Lines("ironsource: LevelPlay initialised"), 1u);
  EXPECT_EQ(Lines("ironsource: Init called again"), 0u);
  EXPECT_EQ(Lines("IronSource : Initialized"), 1u);
  // Handlers registered once: one report per network event.
  EXPECT_EQ(Count(AdType::Banner, AdEvent::Loaded), 1u);
  EXPECT_EQ(Count(AdType::Interstitial, AdEvent::Loaded), 1u);
  EXPECT_EQ(Count(AdType::RewardedVideo, AdEvent::Loaded), 1u);
  EXPECT_TRUE(manager->IsAdAvailable(AdType::Interstitial));
  EXPECT_TRUE(manager->IsAdAvailable(AdType::RewardedVideo));

  // One close, one preload, however many types the provider serves.
  const size_t loadsBefore = Lines("Loading interstitial ad...");
  Show(AdType::Interstitial, "Default");
  WatchAndClose();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(Count(AdType::Interstitial, AdEvent::Closed), 1u);
  EXPECT_EQ(Lines("Loading interstitial ad..."), loadsBefore + 1);
  // Impressions arrive without an ad type, so they are counted under None.
  EXPECT_EQ(Count(AdType::None, AdEvent::Paid), 2u) << "the banner's impression and the interstitial's";
}

// A level starts as soon as the providers are registered, before LevelPlay has finished starting;
// its preloads wait for the start instead of failing.
TEST_F(IronsourceProviderTest, PreloadsBeforeTheNetworkHasStartedWaitForIt) {
  StartAttribution();
  Register({AdType::Interstitial, AdType::RewardedVideo});
  // No frame has been stepped since registration, so the 0.1 s start-up delay is still running
  // when these loads are requested.
  manager->LoadAd(AdType::Interstitial);
  manager->LoadAd(AdType::RewardedVideo);
  Seconds(0.3);
  EXPECT_EQ(Count(AdType::Interstitial, AdEvent::FailedToLoad), 0u);
  EXPECT_EQ(Count(AdType::RewardedVideo, AdEvent::FailedToLoad), 0u);
  EXPECT_EQ(Lines("Failed to load"), 0u);
  EXPECT_EQ(Count(AdType::Interstitial, AdEvent::Loaded), 1u);
  EXPECT_EQ(Count(AdType::RewardedVideo, AdEvent::Loaded), 1u);
  EXPECT_TRUE(manager->IsAdAvailable(AdType::Interstitial));
  EXPECT_TRUE(manager->IsAdAvailable(AdType::RewardedVideo));
}

TEST_F(IronsourceProviderTest, WithoutTheAttributionSdkItNeverHasAnAd) {
  // StartAttribution is left out on purpose: even half a second later the provider has not
  // initialised.
  Register({AdType::Interstitial, AdType::RewardedVideo});
  Seconds(0.5);
  EXPECT_FALSE(provider->IsInitialized());
  EXPECT_FALSE(manager->IsAdAvailable(AdType::RewardedVideo));
  Show(AdType::RewardedVideo, "SecondChance");
  ASSERT_EQ(failures.size(), 1u);
  // The manager refuses the show itself, and its error still names the provider that had no ad.
  EXPECT_EQ(failures[0].ErrorMessage(), "Ad is not available for main provider");
  EXPECT_EQ(failures[0].AdSource(), "IronSource");
}

TEST_F(IronsourceProviderTest, RewardedVideosOffMeansManualLoadingAndNoRewardedLoads) {
  StartAttribution();
  Register({AdType::Interstitial});
  Seconds(0.5);
  EXPECT_TRUE(IronSource::Agent()->manualRewardedLoading());
  EXPECT_TRUE(log.Contains("Disabling rewarded video ad auto-loading"));
  EXPECT_FALSE(log.Contains("Loading rewarded video ad..."));
  // Both counts are unsigned, so a zero sum means that neither a fill nor a failure was reported.
  EXPECT_EQ(Count(AdType::RewardedVideo, AdEvent::Loaded) + Count(AdType::RewardedVideo, AdEvent::FailedToLoad), 0u);
  EXPECT_FALSE(IronSource::Agent()->IsRewardedVideoAvailable());
}

// The result is settled at the close: a reward granted by then means success, and one that comes
// later is still reported as an event but leaves the caller with a failure.
TEST_F(IronsourceProviderTest, RewardedSucceedsOnlyWhenTheRewardComesBeforeTheClose) {
  struct Case {
    const char* what;
    const char* reward;
    double watchSeconds;
    bool success;
  };
  // The ad lasts 1 s, so watching 1.1 s completes it and 0.4 s does not. The same "beforeClose"
  // setting therefore succeeds in the first case and fails in the second.
  const Case cases[] = {
      {"reward when the countdown ends", "beforeClose", 1.1, true},
      {"closed before the countdown ended", "beforeClose", 0.4, false},
      {"reward after the close", "afterClose", 1.1, false},
      {"no reward", "never", 1.1, false},
  };
  StartAttribution();
  Register({AdType::RewardedVideo});
  Seconds(0.3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    successes = 0;
    failures.clear();
    // Set before the show so that it applies to the ad about to play, although that ad was loaded
    // earlier.
    Set("ironsource.rewarded.reward", c.reward);
    ASSERT_TRUE(manager->IsAdAvailable(AdType::RewardedVideo));
    Show(AdType::RewardedVideo, "EndGame_DoubleMoney");
    WatchAndClose(c.watchSeconds);
    EXPECT_EQ(successes, c.success ? 1 : 0);
    EXPECT_EQ(failures.size(), c.success ? 0u : 1u);
    // Events are not cleared between cases; Info returns the newest close, which belongs to this
    // one.
    const AdEventInfo* closed = Info(AdType::RewardedVideo, AdEvent::Closed);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->placementName, "EndGame_DoubleMoney");
    ASSERT_TRUE(closed->ironsourceAdInfo);
    EXPECT_EQ(closed->ironsourceAdInfo->adNetwork, "ironSource");
    if (!c.success) {
      EXPECT_EQ(failures[0].ErrorMessage(), "Rewarded Video closed without getting any rewards");
      EXPECT_EQ(failures[0].PlacementName(), "EndGame_DoubleMoney");
      // The close event carries the same error that the caller receives, so listeners can tell an
      // unrewarded close from a rewarded one.
      ASSERT_TRUE(closed->adError);
      EXPECT_EQ(closed->adError->ErrorMessage(), "Rewarded Video closed without getting any rewards");
    } else {
      EXPECT_FALSE(closed->adError);
    }
    Seconds(0.2);  // the next video loads on its own
  }
  // The total runs over all four cases: the first and third grant a reward, the early close and
  // "never" do not.
  EXPECT_EQ(Count(AdType::RewardedVideo, AdEvent::Rewarded), 2u) << "granted before and after a close";
}

TEST_F(IronsourceProviderTest, AnInterstitialLoadFailureBeforeAnyShowHasNoPlacement) {
  // Must precede registration, because the first load starts by itself once the network is up.
  Set("ironsource.interstitial.loadFailure", "No Fill");
  StartAttribution();
  Register({AdType::Interstitial});
  Seconds(0.3);
  const AdEventInfo* failed = Info(AdType::Interstitial, AdEvent::FailedToLoad);
  ASSERT_TRUE(failed && failed->adError);
  EXPECT_EQ(failed->adError->ErrorMessage(), "No Fill");
  EXPECT_EQ(failed->adError->AdSource(), "IronSource");
  EXPECT_EQ(failed->adError->PlacementName(), "");
}

TEST_F(IronsourceProviderTest, ShowFailuresReachTheCallerWithTheNetworksText) {
  StartAttribution();
  Register({AdType::Interstitial});
  Seconds(0.3);
  // Set after the ad has loaded, so the load succeeds and the show alone fails.
  Set("ironsource.interstitial.showFailure", "Show failed: expired");
  Show(AdType::Interstitial, "Default");
  Seconds(0.05);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].ErrorMessage(), "Show failed: expired");
  EXPECT_EQ(failures[0].PlacementName(), "Default");
  // The failure also releases the manager's on-screen state; otherwise later shows would be
  // refused.
  EXPECT_FALSE(manager->IsShowingAd());
  EXPECT_EQ(Count(AdType::Interstitial, AdEvent::FailedToShow), 1u);
}

TEST_F(IronsourceProviderTest, ImpressionsAreUntypedPaidEventsWithTheRecord) {
  int paid = 0;
  manager->OnPaid = [&](const AdEventInfo&) { ++paid; };
  Set("ironsource.interstitial.revenueMicros", 2500);
  StartAttribution();
  Register({AdType::Interstitial});
  Seconds(0.3);
  Show(AdType::Interstitial, "Default");
  Seconds(0.05);
  // The ad has not been closed at this point: the impression is reported within three frames of
  // the show.
  const AdEventInfo* impression = Info(AdType::None, AdEvent::Paid);
  ASSERT_TRUE(impression && impression->ironsourceImpressionData);
  ASSERT_TRUE(impression->ironsourceImpressionData->revenue);
  // Revenue is configured in millionths and reported in whole units: 2500 / 1,000,000 = 0.0025.
  EXPECT_DOUBLE_EQ(*impression->ironsourceImpressionData->revenue, 0.0025);
  EXPECT_EQ(impression->ironsourceImpressionData->adUnit, "interstitial");
  EXPECT_EQ(impression->providerName, "IronSource");
  EXPECT_EQ(paid, 1);
}

TEST_F(IronsourceProviderTest, AdQualityStartsWithTheAppKeyAndTakesTheTrackingAnswer) {
  Set("justtrack.trackingAuthorized", false);
  StartAttribution();
  Register({AdType::Interstitial}, true);
  Seconds(0.05);
  auto& quality = engine::vendors::ironsource::IronSourceAdQuality::Instance();
  EXPECT_TRUE(quality.initialized());
  // An optional holding false is a refusal that was passed on; an empty optional would mean no
  // answer had arrived.
  EXPECT_EQ(quality.userConsent(), std::optional<bool>(false));
}

TEST_F(IronsourceProviderTest, BannersLoadAtTheBottomAndGoAway) {
  std::vector<bool> space;
  // The hook is static and refers to a local vector, so it has to be reset before this test
  // returns.
  AdProviderBase::bannerWhiteSpace = [&](bool shown) { space.push_back(shown); };
  StartAttribution();
  Register({AdType::Banner});
  Seconds(0.3);
  EXPECT_TRUE(IronSource::Agent()->isBannerVisible());
  manager->HideBanners();
  EXPECT_FALSE(IronSource::Agent()->isBannerVisible());
  manager->ShowBanners();
  EXPECT_TRUE(IronSource::Agent()->isBannerVisible());
  manager->DisableBanners();
  Seconds(0.05);
  EXPECT_FALSE(IronSource::Agent()->isBannerVisible());
  // There is one true followed by two false, so showing the banner again after hiding it adds no
  // second true.
  EXPECT_EQ(space, (std::vector<bool>{true, false, false}));
  AdProviderBase::bannerWhiteSpace = nullptr;
}

TEST_F(IronsourceProviderTest, PauseReachesIronSourceOnlyOnceItRuns) {
  StartAttribution();
  engine::ApplicationPause::Current().Set(true);
  engine::ApplicationPause::Current().Set(false);
  // Checked before the second pause, because the log is cumulative and would contain the line from
  // then on.
  EXPECT_FALSE(log.Contains("ironsource: application paused"));
  Register({AdType::Interstitial});
  Seconds(0.3);
  engine::ApplicationPause::Current().Set(true);
  EXPECT_TRUE(log.Contains("ironsource: application paused"));
  engine::ApplicationPause::Current().Set(false);
}

// Two shows on one provider, each with its own callbacks: each close reaches its own caller,
// whichever closes first.
TEST_F(IronsourceProviderTest, EachTypesShowKeepsItsOwnCallbacks) {
  StartAttribution();
  Register({AdType::Interstitial, AdType::RewardedVideo});
  Seconds(0.5);
  int rewardedSuccess = 0, interstitialSuccess = 0;
  std::vector<std::string> rewardedFailures;
  // Calls the provider directly because the manager refuses a second show while an ad is on
  // screen.
  provider->ShowAd(AdType::RewardedVideo, "SecondChance", [&] { ++rewardedSuccess; },
                   [&](const AdError& e) { rewardedFailures.push_back(e.ErrorMessage()); });
  provider->ShowAd(AdType::Interstitial, "LevelEnd", [&] { ++interstitialSuccess; }, nullptr);
  // Both ads run past their 1 s length, so the rewarded video is complete before either is closed.
  Seconds(1.1);
  const auto overlays = engine::FindObjectsByType<engine::vendors::AdOverlay>();
  ASSERT_EQ(overlays.size(), 2u);
  // Picks the overlay by format rather than by its position in the list, so the test does not
  // depend on search order.
  for (auto* overlay : overlays)
    if (overlay->spec().format == "Interstitial") overlay->Close();
  Seconds(0.05);
  EXPECT_EQ(interstitialSuccess, 1);
  EXPECT_EQ(rewardedSuccess, 0);
  // With the interstitial gone, the overlay found here is the rewarded video's.
  ASSERT_NE(Overlay(), nullptr);
  Overlay()->Close();
  Seconds(0.05);
  EXPECT_EQ(rewardedSuccess, 1) << "the reward reaches the rewarded caller";
  EXPECT_TRUE(rewardedFailures.empty());
  EXPECT_EQ(interstitialSuccess, 1);
}

}  // namespace
}  // namespace Orvane
