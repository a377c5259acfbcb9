/*
 * Plays levels to their end and checks what the win or loss panel shows and pays. Most tests boot
 * a session, start a level, tap the win button and wait for EndGamePanel to open; simulated
 * seconds then carry its animations and ads forward. Gold, keys and level are read from
 * DataManager, and some also from the save file. The rules for the reward box and the item offer
 * are static functions, so those tests call them directly with no session. The order matters
 * throughout: saved state and settings have to be in place before the win, because the panel acts
 * on them as it opens.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/ads_helper.h"
#include "core/data_manager.h"
#include "core/remote_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/rewards/reward_manager.h"
#include "framework/ui/end_game_panel.h"
#include "framework/ui/item_offer_panel.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/money_holder_panel.h"
#include "framework/ui/multiple_chest_panel.h"
#include "framework/ui/single_chest_panel.h"
#include "game_support/game_session.h"
#include "game_support/play_end_watch.h"

namespace game_test {
namespace end_of_level_tests {

using Pelko::Runtime::DataManager;
using Pelko::UI::EndGamePanel;
using Pelko::UI::MenuManager;

// A rewarded ad that closes itself once its reward is earned.
const char* kQuickAds = R"({"ironsource": {"rewarded": {"adSeconds": 1, "autoClose": true}},
                            "admob": {"rewarded": {"adSeconds": 1, "autoClose": true}}})";

// An empty reference counts as hidden. activeInHierarchy also asks the parents, so a button that
// is active itself but sits under a hidden panel is not shown.
bool Shown(const engine::Ref<Pelko::UI::CustomActionButton>& b) {
  return b && b->gameObject().activeInHierarchy();
}
bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

TEST(RewardBox, SixWinsFillTheBoxAndTheSeventhStartsANewOne) {
  // Percentages are cut, not rounded: four wins of six are 66.67 and read %66. The seventh win
  // begins a new box at %16.
  const char* expected[] = {"%16", "%33", "%50", "%66", "%83", "%100", "%16"};
  for (int level = 1; level <= 7; ++level) {
    // The start fill covers the wins before this one, and the win adds a sixth. Level 3 starts at
    // 2/6 and ends at 3/6, which reads %50.
    const float from = EndGamePanel::BoxStartFill(level, 6);
    EXPECT_EQ(EndGamePanel::BoxPercentageText(from + 1.0f / 6), expected[level - 1]) << "level " << level;
  }
  EXPECT_EQ(EndGamePanel::BoxStartFill(7, 6), 0.0f);
  // In single precision the last win of a box reads 100 for every box size in use, the one
  // before it less.
  for (int f = 2; f <= 12; ++f) {
    EXPECT_EQ(EndGamePanel::BoxPercentageText(EndGamePanel::BoxStartFill(f, f) + 1.0f / f), "%100")
        << "F = " << f;
    EXPECT_NE(EndGamePanel::BoxPercentageText(EndGamePanel::BoxStartFill(f - 1, f) + 1.0f / f), "%100")
        << "F = " << f;
  }
  // Fills outside 0 to 1 are held at the ends, so the text never shows a negative number or more
  // than 100.
  EXPECT_EQ(EndGamePanel::BoxPercentageText(-0.2f), "%0");
  EXPECT_EQ(EndGamePanel::BoxPercentageText(1.3f), "%100");
}

TEST(RewardBox, ItHidesWithEveryItemUnlockedOrNoWinsPerBox) {
  // Either reason is enough alone. A box size of zero or less has no step to fill by, so the box
  // is hidden before a division could matter.
  EXPECT_TRUE(EndGamePanel::BoxHidden(true, 6));
  EXPECT_TRUE(EndGamePanel::BoxHidden(false, 0));
  EXPECT_TRUE(EndGamePanel::BoxHidden(false, -1));
  EXPECT_FALSE(EndGamePanel::BoxHidden(false, 6));
}

// Holds the session and the values that the tests compare against after a win. The tests that run
// several cases start a session of their own for each case instead.
class EndOfLevel : public ::testing::Test {
 protected:
  // Boots at `level` with the saved keys, lets `setUp` change the run, wins the play and waits
  // until the win panel shows.
  void WinAt(int level, int keys, const std::function<void()>& setUp = {}, bool quickAds = false) {
    // Prepare comes first so that there is a data folder to write to, and the vendor settings must
    // lie in it before Start reads them.
    game.Prepare({false, level});
    if (quickAds) game.WriteDataFile("vendors.json", kQuickAds);
    game.Start({false, level});
    ASSERT_TRUE(game.RunToFirstPlayable());
    // The ad has to be loaded before the win, or the panel could open without one to offer.
    if (quickAds) {
      ASSERT_TRUE(game.AwaitRewardedAd());
    }
    data = DataManager::Instance();
    data->AddKey(keys);
    // Runs before the gold is noted, so anything setUp changes is not mistaken for a payout of the
    // win.
    if (setUp) setUp();
    // Taken before the play ends, because the reward is already paid by the time the panel is
    // open.
    goldBefore = data->GetGold();
    ASSERT_TRUE(game.StartLevel());
    ASSERT_TRUE(game.sim().Tap("WinButton"));
    panel = MenuManager::Instance()->GetPanel<EndGamePanel>();
    ASSERT_TRUE(game.sim().RunUntil([this] { return panel->isOpen(); }, 3));
  }
  std::string PercentText() const { return panel->boxPercentageText->text; }
  bool ChestsOpen() const {
    return MenuManager::Instance()->GetPanel<Pelko::UI::MultipleChestPanel>()->isOpen();
  }

  GameSession game;
  PlayEndWatch watch;
  DataManager* data = nullptr;
  EndGamePanel* panel = nullptr;
  int goldBefore = 0;
};

TEST_F(EndOfLevel, AWinPaysTheLevelRewardAndRaisesTheBoxAStep) {
  WinAt(3, 0);
  EXPECT_EQ(panel->earnedMoney, 50);
  EXPECT_EQ(panel->earnedMoneyText->text, "50");
  EXPECT_EQ(data->GetGold(), goldBefore + 50);
  EXPECT_EQ(nlohmann::json::parse(game.ReadDataFile("playerData.json"))["gold"], goldBefore + 50)
      << "written at once";
  // Checked as the panel opens, before time is advanced, while the box is still filling.
  EXPECT_FALSE(Shown(panel->continueButton)) << "continue waits for the box";
  // Long enough for the box to finish its step, after which continue appears.
  game.sim().Seconds(1.2);
  EXPECT_EQ(PercentText(), "%50");
  EXPECT_TRUE(Shown(panel->continueButton));
  EXPECT_FALSE(Shown(panel->collectButton));
  EXPECT_TRUE(Shown(panel->moneyPanel));
  EXPECT_TRUE(watch.EachPlayEndedOnce());
}

TEST_F(EndOfLevel, TheSixthWinFillsTheBoxAndOffersItsChest) {
  // Level 6 starts at 5/6, so this win completes the box. Collect then takes the place of the
  // money.
  WinAt(6, 0);
  game.sim().Seconds(1.2);
  EXPECT_EQ(PercentText(), "%100");
  EXPECT_TRUE(Shown(panel->collectButton));
  EXPECT_FALSE(Shown(panel->moneyPanel));
  EXPECT_FALSE(Shown(panel->continueButton)) << "continue comes 2 s after the box is full";
  // Together with the wait above this is 3.3 s after opening, past the filling and the 2 s delay.
  game.sim().Seconds(2.1);
  EXPECT_TRUE(Shown(panel->continueButton));
}

// The full box rises into the hidden money's room; the next win builds the panel from its own place.
TEST_F(EndOfLevel, TheFullBoxRisesAndTheNextWinPutsItBack) {
  WinAt(6, 0);
  auto* box = panel->boxPanel->GetComponent<engine::RectTransform>();
  // Read as soon as the panel opens, before the box begins to rise, so it is the resting place.
  const engine::Vector2 home = box->anchoredPosition();
  game.sim().Seconds(1.6);
  ASSERT_TRUE(Shown(panel->collectButton));
  EXPECT_GT(box->anchoredPosition().y, home.y + 1) << "risen";
  EXPECT_LT(box->anchoredPosition().y,
            panel->moneyPanel->GetComponent<engine::RectTransform>()->anchoredPosition().y)
      << "below the money's top";
  // Win is called directly, with no second level played, to rebuild the same panel while its box
  // is still raised. Level 7 begins a new box, so nothing should lift it again.
  panel->Win(7);
  EXPECT_NEAR(box->anchoredPosition().y, home.y, 0.01f);
  game.sim().Seconds(1.6);
  EXPECT_NEAR(box->anchoredPosition().y, home.y, 0.01f) << "a box that is not full stays";
}

TEST_F(EndOfLevel, WithoutABoxToFillTheBoxHidesAndContinueShowsAtOnce) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
  };
  // The changes are made through the running managers, so they are applied after boot and before
  // the level starts. Both lead to a hidden box by different routes.
  const Case cases[] = {
      {"no wins per box", [] { Pelko::Runtime::RemoteManager::Instance()->remote_box_fill_amout = 0; }},
      {"every item unlocked",
       [] {
         for (const std::string& id : Pelko::Runtime::RewardManager::Instance()->allMarketItemsIds)
           DataManager::Instance()->AddItemsToUnlockedItems(id);
       }},
  };
  for (const Case& c : cases) {
    // A new session for each case keeps the unlocked items and the changed box size from reaching
    // the next one.
    GameSession run;
    run.Start({false, 3});
    ASSERT_TRUE(run.RunToFirstPlayable()) << c.name;
    c.setUp();
    ASSERT_TRUE(run.StartLevel()) << c.name;
    ASSERT_TRUE(run.sim().Tap("WinButton")) << c.name;
    auto* end = MenuManager::Instance()->GetPanel<EndGamePanel>();
    ASSERT_TRUE(run.sim().RunUntil([end] { return end->isOpen(); }, 3)) << c.name;
    EXPECT_FALSE(Shown(end->boxPanel)) << c.name;
    // Checked at once and again later: with no box to wait for, continue must be there from the
    // start and must not be hidden by a late animation step.
    EXPECT_TRUE(Shown(end->continueButton)) << c.name;
    run.sim().Seconds(1.5);
    EXPECT_TRUE(Shown(end->continueButton)) << c.name;
  }
}

TEST(ItemOffer, ItComesEveryPeriodOfLevelsAndWithPeriodZeroOnlyOnLevelZero) {
  // The offer is due when the level is a multiple of the period, as with 10 and 5 but not 7 and 5.
  // A period of 0 cannot be divided by, so it is due on level 0 alone.
  struct Case {
    int level, period;
    bool due;
  };
  for (const Case c : {Case{10, 5, true}, Case{5, 5, true}, Case{7, 5, false}, Case{1, 1, true},
                       Case{0, 0, true}, Case{3, 0, false}})
    EXPECT_EQ(EndGamePanel::ItemOfferDue(c.level, c.period), c.due) << c.level << " / " << c.period;
}

// The round opens on three saved keys or more (a replay can carry the count past three), before
// the item offer, which opens on every fifth level without the keys.
TEST_F(EndOfLevel, TheChestRoundOpensAtThreeKeysOrMoreAndTheItemOfferOtherwise) {
  struct Case {
    int level, keys;
    bool opens, offer;
  };
  // Level 10 with three keys meets both conditions, and the chest round wins. With two keys the
  // same level shows the offer. Four keys open the round on a level with no offer, and level 3
  // without keys opens neither.
  for (const Case c : {Case{10, 3, true, false}, Case{4, 4, true, false}, Case{10, 2, false, true},
                       Case{3, 0, false, false}}) {
    GameSession run;
    run.Start({false, c.level});
    ASSERT_TRUE(run.RunToFirstPlayable());
    DataManager::Instance()->AddKey(c.keys);
    ASSERT_TRUE(run.StartLevel());
    ASSERT_TRUE(run.sim().Tap("WinButton"));
    ASSERT_TRUE(
        run.sim().RunUntil([] { return MenuManager::Instance()->GetPanel<EndGamePanel>()->isOpen(); }, 3));
    EXPECT_EQ(MenuManager::Instance()->GetPanel<Pelko::UI::MultipleChestPanel>()->isOpen(), c.opens)
        << "level " << c.level << ", keys " << c.keys;
    EXPECT_EQ(MenuManager::Instance()->GetPanel<Pelko::UI::ItemOfferPanel>()->isOpen(), c.offer)
        << "level " << c.level << ", keys " << c.keys;
    // A round that opens takes the count to 0, even from 4. When it stays closed, the keys are
    // kept for later wins.
    EXPECT_EQ(DataManager::Instance()->GetKeyCount(), c.opens ? 0 : c.keys) << "the round spends every key";
  }
}

TEST_F(EndOfLevel, DoublingPaysTwiceTheRewardMoreOnceHoweverOftenItIsPressed) {
  WinAt(3, 0, {}, true);
  ASSERT_TRUE(Shown(panel->doubleMoneyButton));
  // The second press comes while the first one's ad is still running, so it must not ask for
  // another payout.
  panel->DoubleMoneyButtonPressed();
  panel->DoubleMoneyButtonPressed();
  ASSERT_TRUE(game.sim().RunUntil([this] { return !Shown(panel->doubleMoneyButton); }, 5));
  game.sim().Seconds(3);
  // A third press after the payout, made directly because the button is already hidden, must also
  // pay nothing.
  panel->DoubleMoneyButtonPressed();
  game.sim().Seconds(3);
  // The win paid 50 and the ad adds 100, so 150 in all. The text shows the 100 on its own.
  EXPECT_EQ(data->GetGold(), goldBefore + 3 * 50) << "three times the level reward in all";
  EXPECT_EQ(panel->earnedMoneyText->text, "100");
  EXPECT_EQ(nlohmann::json::parse(game.ReadDataFile("playerData.json"))["gold"], goldBefore + 150);
}

// Leaving locks the panel: an ad asked for after next is pressed pays nothing.
TEST_F(EndOfLevel, APressWhileThePanelLeavesPaysNothing) {
  // Level 6 fills the box, so both the doubling and the collect action would have something to
  // give if the panel were not locked.
  WinAt(6, 0, {}, true);
  game.sim().Seconds(1.2);
  panel->OnNextButtonPressed();
  panel->DoubleMoneyButtonPressed();
  panel->OnCollectButtonPressed();
  // The ads here last 1 s, so a reward that had slipped through would have arrived by now.
  game.sim().Seconds(3);
  EXPECT_EQ(data->GetGold(), goldBefore + panel->earnedMoney) << "the level reward alone";
  EXPECT_EQ(data->GetLevel(), 7);
  EXPECT_FALSE(MenuManager::Instance()->GetPanel<Pelko::UI::SingleChestPanel>()->isOpen());
}

// The panel's coins burst away from its money and box, and the spawner goes back to its place
// once they have landed, so later payouts elsewhere burst where they always did.
TEST_F(EndOfLevel, ThePanelsCoinsBurstFromItsOriginAndTheSpawnerReturnsAfterThem) {
  // The steps of WinAt are written out because the spawner's resting place has to be read before
  // the panel opens and moves it.
  game.Prepare({false, 3});
  game.Start({false, 3});
  ASSERT_TRUE(game.RunToFirstPlayable());
  auto* money = MenuManager::Instance()->GetPanel<Pelko::UI::MoneyHolderPanel>();
  ASSERT_TRUE(money && money->moneyCollect);
  auto* spawner = money->moneyCollect->GetComponent<engine::RectTransform>();
  const engine::Vector2 home = spawner->anchoredPosition();
  ASSERT_TRUE(game.StartLevel());
  ASSERT_TRUE(game.sim().Tap("WinButton"));
  panel = MenuManager::Instance()->GetPanel<EndGamePanel>();
  ASSERT_TRUE(game.sim().RunUntil([this] { return panel->isOpen(); }, 3));
  ASSERT_TRUE(panel->coinsOrigin);
  const engine::Vector3 origin = panel->coinsOrigin->position();
  // World positions are compared, since the spawner and the origin have different parents and
  // their anchored positions would not match.
  EXPECT_NEAR(spawner->transform().position().x, origin.x, 0.5f);
  EXPECT_NEAR(spawner->transform().position().y, origin.y, 0.5f);
  game.sim().Seconds(1);
  // Flying coins are children of the spawner, so its child count tells whether any are still on
  // their way. Moving it back sooner would drag them along.
  EXPECT_GT(spawner->transform().childCount(), 0u) << "coins in flight";
  game.sim().Seconds(5);
  EXPECT_EQ(spawner->transform().childCount(), 0u) << "every coin landed";
  // The return is checked in anchored coordinates, the ones in which the resting place was noted.
  EXPECT_NEAR(spawner->anchoredPosition().x, home.x, 0.01f);
  EXPECT_NEAR(spawner->anchoredPosition().y, home.y, 0.01f);
}

TEST(LossPanel, ALossShowsItsPictureAndRetryAndTheNextWinHidesThem) {
  GameSession run;
  run.Start({false, 3});
  ASSERT_TRUE(run.RunToFirstPlayable());
  ASSERT_TRUE(run.StartLevel());
  ASSERT_TRUE(run.sim().Tap("LoseButton"));
  auto* end = MenuManager::Instance()->GetPanel<EndGamePanel>();
  ASSERT_TRUE(run.sim().RunUntil([end] { return end->isOpen(); }, 3));
  EXPECT_TRUE(Shown(end->failPanel));
  EXPECT_TRUE(Shown(end->retryButton));
  EXPECT_FALSE(Shown(end->moneyPanel));
  EXPECT_FALSE(Shown(end->boxPanel));
  // Retry closes the panel and makes a new play possible, so the same session can go on to a win.
  end->OnRetryButtonPressed();
  ASSERT_TRUE(run.sim().RunUntil([end] { return !end->isOpen(); }, 3));
  ASSERT_TRUE(run.StartLevel());
  ASSERT_TRUE(run.sim().Tap("WinButton"));
  ASSERT_TRUE(run.sim().RunUntil([end] { return end->isOpen(); }, 3));
  // The same panel object serves both results, so whatever the loss switched on has to be switched
  // off again by the win.
  EXPECT_FALSE(Shown(end->failPanel));
  EXPECT_FALSE(Shown(end->retryButton));
  EXPECT_TRUE(Shown(end->moneyPanel));
}

}  // namespace end_of_level_tests
}  // namespace game_test
