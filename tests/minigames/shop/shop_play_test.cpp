/*
 * Plays whole shop levels through ShopBot and checks how they end. One test sells the goods
 * correctly and compares the receipt, the level reached and the count of ends; the other keys a
 * wrong code for the first good and expects a loss with no second chance. Both go through
 * StartShop, which brings a fresh GameSession to the start of play with rewarded ads failing to
 * load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "core/data_manager.h"
#include "engine/scene/find.h"
#include "framework/sub_game/sub_game.h"
#include "game_support/game_session.h"
#include "game_support/play_end_watch.h"
#include "minigames/shop/shop_bot.h"
#include "minigames/shop/shop_game.h"
#include "minigames/shop/shop_game_panel.h"

namespace shop_test {
namespace play {

using game_test::GameSession;
using game_test::PlayEndWatch;
using Pelko::Runtime::DataManager;
using Pelko::Runtime::shop::ShopGamePanel;
using Pelko::Runtime::shop::ShopLevel;

// The shop's first play of each of its six level templates: levels 1, 14, 27, ... (every 13th).
constexpr int kLevels[] = {1, 14, 27, 40, 53, 66};

bool LossShown() { return engine::FindGameObject("RetryButton") != nullptr; }
bool OfferShown() { return engine::FindGameObject("RewardedOfferPanel") != nullptr; }
bool WinShown() { return engine::FindGameObject("NextButton") != nullptr; }

// The one a level plays at its start, with no ad to offer a second chance.
void StartShop(GameSession& game, int level) {
  game.Prepare({false, level});
  // Written between Prepare and Start, so the vendor settings are in place before the game
  // launches.
  game.WriteDataFile("vendors.json", R"({"ironsource": {"rewarded": {"loadFailure": "No Fill"}},
                                         "admob": {"rewarded": {"loadFailure": "No Fill"}}})");
  game.Start({false, level});
  ASSERT_TRUE(game.RunToFirstPlayable()) << level;
  ASSERT_TRUE(game.StartLevel()) << level;
}

TEST(ShopPlay, ABotWinsEveryLevelAndTheReceiptListsWhatItSold) {
  for (int level : kLevels) {
    SCOPED_TRACE("level " + std::to_string(level));
    GameSession game;
    // Created before the play starts, so no end can come before it watches.
    PlayEndWatch watch;
    StartShop(game, level);
    ShopBot bot(game.sim());
    ASSERT_TRUE(bot.WinLevel());
    const ShopLevel& shop = *ShopBot::Level();
    const ShopGamePanel& panel = *shop.shopGame->panel();
    ASSERT_TRUE(panel.receiptHolder->activeInHierarchy());
    float total = 0;
    // Sold goods alone make up the total; failed ones take a line on the receipt but add nothing.
    for (const auto& good : shop.correctItems) total += good->price;
    // Each name ends in a newline, so counting newlines counts goods: "Apple\nPear\n" gives 2.
    EXPECT_EQ(std::count(panel.itemNames->text.begin(), panel.itemNames->text.end(), '\n'),
              shop.correctItems.size() + shop.falseItems.size());
    char shown[16];
    std::snprintf(shown, sizeof(shown), "$%.2f", double(total));
    EXPECT_EQ(panel.totalPriceText->text, shown);
    ASSERT_TRUE(game.sim().RunUntil(WinShown, 4));
    EXPECT_EQ(DataManager::Instance()->GetLevel(), level + 1);
    EXPECT_TRUE(watch.EachPlayEndedOnce());
    EXPECT_EQ(watch.wins(), 1);
  }
}

TEST(ShopPlay, ABotKeyingAWrongCodeLosesEveryLevel) {
  for (int level : kLevels) {
    SCOPED_TRACE("level " + std::to_string(level));
    GameSession game;
    PlayEndWatch watch;
    StartShop(game, level);
    ShopBot bot(game.sim());
    ASSERT_TRUE(bot.PlayGood(ShopBot::Move::wrongCode));
    ASSERT_TRUE(game.sim().RunUntil(LossShown, 3));
    EXPECT_FALSE(OfferShown());
    // A loss leaves the player on the same level, where a win moves 14 on to 15.
    EXPECT_EQ(DataManager::Instance()->GetLevel(), level);
    EXPECT_TRUE(watch.EachPlayEndedOnce());
    EXPECT_EQ(watch.ends(), 1);
    EXPECT_EQ(watch.wins(), 0);
  }
}

}  // namespace play
}  // namespace shop_test
