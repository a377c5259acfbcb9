#include "engine/platform/application_pause.h"
#include "engine/vendors/ad_network/ad_overlay.h"
#include "publisher_sdk/ads/ad_manager.h"
#include "publisher_sdk/ads/ads_module.h"
#include "publisher_sdk/orvane_sdk.h"
#include "sdk/sdk_core_fixture.h"

namespace Orvane {
namespace {

using engine::vendors::EventSink;

// The SDK as it starts in the game, with the real providers over the network stand-ins: the
// attribution SDK starts ironSource, ads load, the facade shows them and the trackers hear of
// each event once.
class AdsStartUp : public testing::SdkTest {
 protected:
  AdsStartUp() {
    InstallAdsModule(SdkModules::Get());
    Configure(nlohmann::json::parse(R"({
      "admob": {"initDelaySeconds": 0.1},
      "ironsource": {"initDelaySeconds": 0.1,
                     "banner": {"fillDelaySeconds": 0.1},
                     "interstitial": {"fillDelaySeconds": 0.1, "adSeconds": 1},
                     "rewarded": {"fillDelaySeconds": 0.1, "adSeconds": 1}}
    })"));
  }
  static engine::vendors::AdOverlay* Overlay() { return engine::FindFirstObjectByType<engine::vendors::AdOverlay>(); }
  size_t Count(const std::string& name) const {
    const auto names = EventNames(EventSink::Attribution);
    return std::count(names.begin(), names.end(), name);
  }
};

TEST_F(AdsStartUp, ARewardedVideoPlaysThroughTheFacadeAndIsReportedOnce) {
  StartSdkWithConsent();
  Seconds(0.5);
  ASSERT_TRUE(OrvaneSDK::Monetization::IsRewardedVideoAvailable());
  ASSERT_TRUE(OrvaneSDK::Monetization::IsInterstitialAvailable());
  EXPECT_EQ(Count("s_ad_loaded"), 2u) << "one interstitial and one rewarded video; banners are not reported";

  ForgetEvents();
  int successes = 0;
  std::vector<std::string> failures;
  OrvaneSDK::Monetization::ShowRewardedVideo("SecondChance", [&] { ++successes; },
                                             [&](const AdError& e) { failures.push_back(e.ErrorMessage()); });
  Seconds(0.1);
  ASSERT_NE(Overlay(), nullptr);
  // Another request while the video is on screen is refused at once, with the error it logs.
  OrvaneSDK::Monetization::ShowRewardedVideo("SkipLevel", [&] { ++successes; },
                                             [&](const AdError& e) { failures.push_back(e.ErrorMessage()); });
  EXPECT_EQ(failures, std::vector<std::string>{"There is an ad on the screen"});

  Seconds(1);
  Overlay()->Close();
  Seconds(0.3);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures.size(), 1u);
  EXPECT_EQ(Count("s_ad_closed"), 1u);
  EXPECT_EQ(Count("s_ad_loaded"), 1u) << "the used video is replaced once";
  EXPECT_FALSE(OrvaneSDKBehaviour::Instance()->IsShowingAd());
  EXPECT_GT(OrvaneSDKBehaviour::lastInterstitialShowTime, 0) << "a closed rewarded video restarts the cooldown";
}

// The path that once lost the reward: a rewarded video on screen, the app to the background and
// back, an interstitial asked for. The interstitial is refused, nothing else shows, and the
// reward reaches the rewarded caller alone.
TEST_F(AdsStartUp, AfterTheBackgroundTheRewardedCallerStillGetsItsRewardAndAnInterstitialIsRefused) {
  StartSdkWithConsent();
  Seconds(0.5);
  ASSERT_TRUE(OrvaneSDK::Monetization::IsInterstitialAvailable());
  struct Caller {
    int successes = 0;
    std::vector<std::string> failures;
    Action success() {
      return [this] { ++successes; };
    }
    AdErrorAction failure() {
      return [this](const AdError& e) { failures.push_back(e.ErrorMessage()); };
    }
  } rewarded, interstitial;
  OrvaneSDK::Monetization::ShowRewardedVideo("SecondChance", rewarded.success(), rewarded.failure());
  Seconds(0.1);
  ASSERT_NE(Overlay(), nullptr);
  engine::ApplicationPause::Current().Set(true);
  Seconds(0.2);
  engine::ApplicationPause::Current().Set(false);
  EXPECT_TRUE(OrvaneSDKBehaviour::Instance()->IsShowingAd());

  ForgetEvents();
  OrvaneSDK::Monetization::ShowInterstitial("LevelEnd", interstitial.success(), interstitial.failure(), true);
  EXPECT_EQ(interstitial.failures, std::vector<std::string>{"There is an ad on the screen"});
  EXPECT_THAT(EventNames(EventSink::Attribution), ::testing::ElementsAre("s_ad_request", "s_ad_sdk_failedToShow"));
  Seconds(0.1);
  EXPECT_EQ(engine::FindObjectsByType<engine::vendors::AdOverlay>().size(), 1u) << "one ad on screen";

  Seconds(1);  // the countdown grants the reward
  Overlay()->Close();
  Seconds(0.3);
  EXPECT_EQ(rewarded.successes, 1);
  EXPECT_TRUE(rewarded.failures.empty());
  EXPECT_EQ(interstitial.successes, 0);
  EXPECT_EQ(interstitial.failures.size(), 1u);
  EXPECT_FALSE(OrvaneSDKBehaviour::Instance()->IsShowingAd());
}

}  // namespace
}  // namespace Orvane
