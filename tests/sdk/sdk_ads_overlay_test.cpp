/*
 * Opens full-screen ads, directly through AdOverlay or by loading and showing an AdMob rewarded
 * ad, then runs time forward and checks the labels, the close button and the callbacks. Objects
 * are found by name and taps go in as pointer input at the button's position, so layout and input
 * handling take part in the result. Loads, taps and countdowns need frames to be stepped before
 * their effect can be checked.
 */
#include <memory>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/vendors/ad_network/ad_overlay.h"
#include "engine/vendors/admob/full_screen_ad.h"
#include "sdk/sdk_ads_fixture.h"

namespace Orvane {
namespace {

using engine::vendors::AdOverlay;
namespace admob = engine::vendors::admob;

// The player's view of a full-screen ad: the overlay of the stand-in networks, pressed with the
// pointer like a player would.
class AdOverlayTest : public testing::AdsTest {
 protected:
  // Press and release go into separate frames so the button sees a full click. The point is the
  // middle of two opposite corners: (100, 200) and (140, 240) give (120, 220).
  void TapClose() {
    engine::Vector3 c[4];
    engine::FindGameObject(AdOverlay::kCloseButtonName)->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    const engine::Vector2 at((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
    engine::Input::Current().InjectMouseButton(0, true, at);
    runtime.Step(1.0 / 60);
    engine::Input::Current().InjectMouseButton(0, false, at);
    runtime.Step(1.0 / 60);
  }
  static std::string TextOf(const std::string& name) {
    engine::GameObject* object = engine::FindGameObject(name);
    return object ? object->GetComponent<engine::Text>()->text : "<missing>";
  }

  // Loads and shows an AdMob rewarded ad of 3 s; counts what it grants.
  void ShowRewarded() {
    Set("admob.rewarded.adSeconds", 3);
    admob::RewardedAd::Load("unit", {}, [this](std::shared_ptr<admob::RewardedAd> ad, const admob::LoadAdError*) {
      rewarded = std::move(ad);
    });
    // Lets the load callback arrive. A failed ASSERT here leaves only this helper, and the calling
    // test carries on.
    Seconds(0.15);
    ASSERT_TRUE(rewarded);
    rewarded->OnAdFullScreenContentClosed.Add([this] { ++closes; });
    rewarded->Show([this](const admob::Reward&) { ++rewards; });
    runtime.Step(1.0 / 60);
  }

  std::shared_ptr<admob::RewardedAd> rewarded;
  int rewards = 0, closes = 0;
};

TEST_F(AdOverlayTest, ShowsWhatTheAdIsAndWhereItRuns) {
  AdOverlay::Open({"AdMob", "Interstitial", "Default", 5, false, false});
  runtime.Step(1.0 / 60);
  EXPECT_EQ(TextOf("AdTitle"), "Advertisement");
  EXPECT_NE(TextOf("AdNetwork").find("AdMob"), std::string::npos);
  EXPECT_EQ(TextOf("AdPlacement"), "Default");
  EXPECT_EQ(TextOf(AdOverlay::kCountdownName), "5");
  Seconds(2);
  // One frame plus 2 s leaves about 2.98 s, which must read 3 and not a truncated 2.
  EXPECT_EQ(TextOf(AdOverlay::kCountdownName), "3");
}

TEST_F(AdOverlayTest, TheRewardWaitsForTheCountdown) {
  struct Case {
    const char* what;
    double watchSeconds;
    int rewards;
  };
  for (const Case& c : {Case{"closed after 2 of 3 seconds", 2, 0}, Case{"watched to the end", 3.1, 1}}) {
    SCOPED_TRACE(c.what);
    // Both cases share the fixture's counters, so they restart from zero here.
    rewards = closes = 0;
    ShowRewarded();
    Seconds(c.watchSeconds);
    EXPECT_EQ(rewards, c.rewards) << "granted when the countdown runs out, not on the close";
    TapClose();
    EXPECT_EQ(closes, 1) << "a rewarded ad can always be closed";
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(Overlay(), nullptr);
  }
}

TEST_F(AdOverlayTest, OtherAdsCloseOnlyAfterTheCountdown) {
  bool closed = false;
  AdOverlay::Open({"ironSource", "Interstitial", "Default", 2, false, false})->onClosed = [&](bool finished) {
    closed = true;
    EXPECT_TRUE(finished);
  };
  runtime.Step(1.0 / 60);
  TapClose();
  EXPECT_FALSE(closed);
  // The button is on screen during the countdown but takes no clicks, so the early tap does
  // nothing.
  EXPECT_FALSE(engine::FindGameObject(AdOverlay::kCloseButtonName)->GetComponent<engine::Button>()->interactable);
  Seconds(2);
  TapClose();
  EXPECT_TRUE(closed);
}

TEST_F(AdOverlayTest, TheCountdownRunsWhileGameTimeIsFrozen) {
  // Set before the load, so loading, as well as the countdown, has to work with game time stopped.
  runtime.time().SetTimeScale(0);
  ShowRewarded();
  Seconds(3.1);
  EXPECT_EQ(rewards, 1);
  runtime.time().SetTimeScale(1);
}

TEST_F(AdOverlayTest, AutoCloseEndsTheAdWithTheCountdown) {
  int closedCount = 0;
  // The last flag turns on auto-close; no tap follows, and counting the calls would expose a
  // second close.
  AdOverlay::Open({"AdMob", "App open", "unit", 1, false, true})->onClosed = [&](bool) { ++closedCount; };
  Seconds(1.1);
  EXPECT_EQ(closedCount, 1);
  EXPECT_EQ(Overlay(), nullptr);
}

}  // namespace
}  // namespace Orvane
