/*
 * Loses level 4 through the simulator and checks what the offer of a rewarded ad does to that
 * loss: a watched ad puts the play back on, anything else lets the loss stand, and either way the
 * play ends once. The path is shared by the tests: boot to the first playable, see whether an ad
 * loads, start the level and tap LoseButton. From there they poll the scene by object name and the
 * sub-game's state, while a PlayEndWatch records each start and end. Tests that need particular ad
 * behaviour write vendors.json before the boot.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ads_helper.h"
#include "core/data_manager.h"
#include "engine/scene/find.h"
#include "framework/sub_game/sub_game.h"
#include "game_support/game_session.h"
#include "game_support/play_end_watch.h"
#include "game_support/quick_ads.h"

namespace game_test {
namespace {

using Pelko::Runtime::SubGame;

// Level 4 is the pyramid, whose stub offers a second chance when lost.
constexpr int kLevelWithContinue = 4;

bool OfferShown() { return engine::FindGameObject("RewardedOfferPanel") != nullptr; }
bool LossShown() { return engine::FindGameObject("RetryButton") != nullptr; }
// current() is checked first because there may be no sub-game to read a state from.
bool Playing() { return SubGame::current() && SubGame::current()->state == SubGame::State::play; }

class SecondChance : public ::testing::Test {
 protected:
  // Starts the level with the given vendors.json and loses it; with waitForAd, once a rewarded
  // ad is ready.
  void LoseWith(const std::string& vendors, bool waitForAd) {
    // Prepare makes the data folder without booting, so vendors.json is already there when Start
    // reloads the vendor configuration. Start then boots this same run.
    game.Prepare({false, kLevelWithContinue});
    game.WriteDataFile("vendors.json", vendors);
    game.Start({false, kLevelWithContinue});
    // gtest's ASSERT macros return from the function they stand in, so this helper has to stay
    // void, and a failure here leaves only the helper, not the test that called it.
    ASSERT_TRUE(game.RunToFirstPlayable());
    if (waitForAd) {
      ASSERT_TRUE(game.AwaitRewardedAd());
    } else {
      game.sim().Seconds(5);
      ASSERT_FALSE(Pelko::Runtime::AdsHelper::IsRewardedAdReady());
    }
    ASSERT_TRUE(game.StartLevel());
    ASSERT_TRUE(game.sim().Tap("LoseButton"));
  }

  // The order of these two members matters: watch is made after game and destroyed before it, so
  // its callbacks are gone before the run is torn down.
  GameSession game;
  PlayEndWatch watch;
};

TEST_F(SecondChance, AWatchedAdContinuesThePlayWhichThenEndsOnce) {
  LoseWith(kQuickAds, true);
  ASSERT_TRUE(game.sim().RunUntil(OfferShown, 1));
  EXPECT_EQ(watch.ends(), 0) << "the loss waits on the offer";
  ASSERT_TRUE(game.sim().Tap("AcceptButton"));
  // The ad of kQuickAds lasts one second and closes itself, so five seconds leave ample room for
  // the reward to arrive.
  ASSERT_TRUE(game.sim().RunUntil(Playing, 5)) << "the ad's reward continues the play";
  EXPECT_FALSE(OfferShown());
  ASSERT_TRUE(game.sim().RunUntil([] { return engine::FindGameObject("WinButton") != nullptr; }, 1));
  ASSERT_TRUE(game.sim().Tap("WinButton"));
  // The win moves the player from level 4 to 5. The wait stops as soon as 5 is read, and the watch
  // then tells whether the loss before the ad was counted as well.
  EXPECT_TRUE(game.sim().RunUntil(
      [] { return Pelko::Runtime::DataManager::Instance()->GetLevel() == kLevelWithContinue + 1; }, 3));
  EXPECT_TRUE(watch.EachPlayEndedOnce());
  EXPECT_EQ(watch.wins(), 1);
}

// The offer switches the HUD away; a continued play gets its skip button back, and the skip
// still wins the level once.
TEST_F(SecondChance, AContinuedPlayShowsTheSkipButtonAgain) {
  auto skipShown = [] { return engine::FindGameObject("SkipLevelButton") != nullptr; };
  LoseWith(kQuickAds, true);
  ASSERT_TRUE(game.sim().RunUntil(OfferShown, 1));
  EXPECT_FALSE(skipShown()) << "no skipping while the offer counts";
  ASSERT_TRUE(game.sim().Tap("AcceptButton"));
  ASSERT_TRUE(game.sim().RunUntil(Playing, 5));
  ASSERT_TRUE(game.sim().RunUntil(skipShown, 1)) << "the rest of the play can be skipped";
  EXPECT_EQ(engine::FindGameObject("SettingsButton"), nullptr) << "the between-plays buttons stay hidden";
  // Waiting for a ready ad can also let the play run on for a while, which gives the next check
  // its point.
  ASSERT_TRUE(game.AwaitRewardedAd());
  ASSERT_TRUE(skipShown()) << "and it stays while the play goes on";
  ASSERT_TRUE(game.sim().Tap("SkipLevelButton"));
  EXPECT_TRUE(game.sim().RunUntil(
      [] { return Pelko::Runtime::DataManager::Instance()->GetLevel() == kLevelWithContinue + 1; }, 10));
  EXPECT_TRUE(watch.EachPlayEndedOnce());
  EXPECT_EQ(watch.wins(), 1);
}

TEST_F(SecondChance, RefusingOrLettingTheOfferLapseMakesTheLossFinalOnce) {
  struct Case {
    const char* name;
    bool refuse;
  };
  for (const Case c : {Case{"refused", true}, Case{"lapsed", false}}) {
    // Each case has a session and a watch of its own, so the counts begin at zero and the second
    // case inherits nothing from the first.
    GameSession run;
    PlayEndWatch ends;
    run.Start({false, kLevelWithContinue});
    ASSERT_TRUE(run.RunToFirstPlayable());
    ASSERT_TRUE(run.AwaitRewardedAd());
    ASSERT_TRUE(run.StartLevel());
    ASSERT_TRUE(run.sim().Tap("LoseButton"));
    ASSERT_TRUE(run.sim().RunUntil(OfferShown, 1)) << c.name;
    // 2.4 s stops just short of the 2.5 s at which RefuseButton appears; the 0.2 s further down
    // makes 2.6 s, just past it.
    run.sim().Seconds(2.4);
    EXPECT_EQ(engine::FindGameObject("RefuseButton"), nullptr) << "refusing comes after 2.5 s";
    // A late end from the mini-game while the offer counts is ignored.
    SubGame::current()->Win();
    run.sim().Seconds(0.2);
    EXPECT_NE(engine::FindGameObject("RefuseButton"), nullptr) << "and is there once half the time has run";
    // Neither the tapped loss nor the late Win() has reached the game manager while the offer is
    // still open.
    EXPECT_EQ(ends.ends(), 0) << c.name;
    if (c.refuse) {
      ASSERT_TRUE(run.sim().Tap("RefuseButton"));
    } else {
      // 2.4 + 0.2 + 3.1 = 5.7 s, beyond the offer's full 5 s (twice the 2.5 s), so it runs out
      // without a tap.
      run.sim().Seconds(3.1);
    }
    EXPECT_TRUE(run.sim().RunUntil(LossShown, 1)) << c.name;
    EXPECT_FALSE(OfferShown()) << c.name;
    EXPECT_TRUE(ends.EachPlayEndedOnce()) << c.name;
    EXPECT_EQ(ends.ends(), 1) << c.name;
    EXPECT_EQ(ends.wins(), 0) << c.name;
    // A lost play leaves the player on level 4, which also shows that the late Win() did not
    // advance them.
    EXPECT_EQ(Pelko::Runtime::DataManager::Instance()->GetLevel(), kLevelWithContinue) << c.name;
  }
}

// The ad networks failing through vendors.json: no ad to offer, an ad that cannot be shown, one
// closed before its reward. Each time the play still ends exactly once, as a loss.
TEST(SecondChanceFailing, FailingAdNetworksStillEndThePlayOnce) {
  struct Case {
    const char* name;
    const char* vendors;
    bool adReady;  // the offer is made
  };
  // Both networks get the same failure, since either of them could otherwise supply the ad.
  const Case cases[] = {
      {"no fill", R"({"ironsource": {"rewarded": {"loadFailure": "No Fill"}},
                      "admob": {"rewarded": {"loadFailure": "No Fill"}}})", false},
      {"show fails", R"({"ironsource": {"rewarded": {"showFailure": "Ad failed to show."}},
                         "admob": {"rewarded": {"showFailure": "Ad failed to show."}}})", true},
      {"no reward", R"({"ironsource": {"rewarded": {"reward": "never", "adSeconds": 1, "autoClose": true}},
                        "admob": {"rewarded": {"reward": "never", "adSeconds": 1, "autoClose": true}}})", true},
  };
  for (const Case& c : cases) {
    GameSession game;
    PlayEndWatch watch;
    game.Prepare({false, kLevelWithContinue});
    game.WriteDataFile("vendors.json", c.vendors);
    game.Start({false, kLevelWithContinue});
    ASSERT_TRUE(game.RunToFirstPlayable()) << c.name;
    // The result is left unchecked on purpose: in the "no fill" case this wait is expected to run
    // out after 8 s. The next line decides for every case whether an ad should be there.
    game.sim().RunUntil([] { return Pelko::Runtime::AdsHelper::IsRewardedAdReady(); }, 8);
    ASSERT_EQ(Pelko::Runtime::AdsHelper::IsRewardedAdReady(), c.adReady) << c.name;
    ASSERT_TRUE(game.StartLevel()) << c.name;
    ASSERT_TRUE(game.sim().Tap("LoseButton")) << c.name;
    // Without an ad there is nothing to accept, so the loss has to become final straight from
    // LoseButton.
    if (c.adReady) {
      ASSERT_TRUE(game.sim().RunUntil(OfferShown, 1)) << c.name;
      ASSERT_TRUE(game.sim().Tap("AcceptButton")) << c.name;
    }
    EXPECT_TRUE(game.sim().RunUntil(LossShown, 8)) << c.name;
    game.sim().Seconds(6);  // past the offer's own countdown, had it kept running
    EXPECT_TRUE(watch.EachPlayEndedOnce()) << c.name;
    EXPECT_EQ(watch.ends(), 1) << c.name;
    EXPECT_EQ(watch.wins(), 0) << c.name;
  }
}

}  // namespace
}  // namespace game_test
