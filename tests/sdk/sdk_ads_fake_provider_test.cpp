/*
 * Exercises the simulated ad provider on the shared ads fixture: which types it offers, what its
 * on-screen buttons report and where they sit. The constructor subscribes the recorder and then
 * starts the provider, so each test begins with one app-open event already recorded. Showing an ad
 * puts up a canvas that is looked up by name, and pressing a button on it drives the callbacks,
 * the reported event and the canvas's removal.
 */
#include "engine/platform/screen.h"
#include "engine/scene/find.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "publisher_sdk/ads/fake_ad_provider.h"
#include "sdk/sdk_ads_fixture.h"

namespace Orvane {
namespace {

class FakeProviderTest : public testing::AdsTest {
 protected:
  FakeProviderTest() {
    provider = sdk->AddComponent<FakeAdProvider>();
    for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo, AdType::AppOpen})
      provider->SetAdTypeEnabled(type, true);
    // Subscribes before Init because the app-open Finished event arrives during that call;
    // listening afterwards would miss it.
    Listen(*provider);
    provider->Init(false);
  }
  // Returns null both when no object has the name and when the object has no Button, so callers
  // assert before invoking.
  static engine::Button* Press(const std::string& name) {
    engine::GameObject* object = engine::FindGameObject(name);
    return object ? object->GetComponent<engine::Button>() : nullptr;
  }
  FakeAdProvider* provider = nullptr;
};

TEST_F(FakeProviderTest, EveryEnabledTypeIsReadyAndAppOpenFinishesAtOnce) {
  for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo, AdType::AppOpen})
    EXPECT_TRUE(provider->IsAdAvailable(type)) << AdTypeName(type);
  EXPECT_FALSE(provider->IsAdAvailable(AdType::Native));
  // No frame has been stepped yet, so this event can only come from the start-up in the
  // constructor.
  EXPECT_EQ(events, (std::vector<testing::ReportedEvent>{{AdType::AppOpen, AdEvent::Finished, "", ""}}));
}

// Banners are not simulated; their controls must do nothing rather than fail.
TEST_F(FakeProviderTest, BannerControlsDoNothing) {
  provider->DisableBanners();
  provider->HideBanners();
  // The single event is the app-open Finished from start-up; the banner calls add none.
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(FakeProviderTest, TheSimulatedAdEndsByItsTwoButtons) {
  struct Case {
    const char* what;
    AdType type;
    const char* button;
    const char* error;  // nullptr: success
  };
  const Case cases[] = {
      {"interstitial success", AdType::Interstitial, "SuccessButton", nullptr},
      {"interstitial failure", AdType::Interstitial, "FailureButton", "Failed to show inter"},
      {"rewarded success", AdType::RewardedVideo, "SuccessButton", nullptr},
      {"rewarded failure", AdType::RewardedVideo, "FailureButton", "Rewarded Video closed without getting any rewards"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the start-up event on the first pass and the previous case's results later, so the
    // exact comparisons below see one show.
    events.clear();
    successes = 0;
    failures.clear();
    provider->ShowAd(c.type, "Jackpot_RW", Success(), Failure());
    runtime.Step(1.0 / 60);
    engine::GameObject* canvas = engine::FindGameObject(FakeAdProvider::CanvasName);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->transform().parent(), &sdk->transform());
    EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->sortingOrder, 32767);
    ASSERT_NE(Press(c.button), nullptr);
    Press(c.button)->onClick.Invoke();
    runtime.Step(1.0 / 60);
    // The canvas is looked for after one more frame, which leaves room for removal at the end of a
    // frame.
    EXPECT_EQ(engine::FindGameObject(FakeAdProvider::CanvasName), nullptr);
    if (c.error) {
      ASSERT_EQ(failures.size(), 1u);
      EXPECT_EQ(failures[0].ErrorMessage(), c.error);
      EXPECT_EQ(failures[0].AdSource(), "FakeAdProvider");
      EXPECT_EQ(events, (std::vector<testing::ReportedEvent>{{c.type, AdEvent::FailedToShow, "Jackpot_RW", c.error}}));
    } else {
      EXPECT_EQ(successes, 1);
      EXPECT_EQ(events, (std::vector<testing::ReportedEvent>{{c.type, AdEvent::Closed, "Jackpot_RW", ""}}));
    }
  }
}

TEST_F(FakeProviderTest, ButtonsSitAtTheirScreenPoints) {
  provider->ShowAd(AdType::Interstitial, "Default", nullptr, nullptr);
  runtime.Step(1.0 / 60);
  auto centre = [](const char* name) {
    engine::Vector3 corners[4];
    engine::FindGameObject(name)->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre: (50, 180) and (150,
    // 220) give (100, 200).
    return engine::Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
  };
  EXPECT_EQ(centre("SuccessButton"), engine::Vector2(100, 200));
  // Measured from the right edge: on a screen 1080 wide the centre is at x = 980.
  EXPECT_EQ(centre("FailureButton"), engine::Vector2(engine::Screen::width() - 100, 200));
}

}  // namespace
}  // namespace Orvane
