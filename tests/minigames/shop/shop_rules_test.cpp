/*
 * Checks the shop's rules one at a time: how many goods a level holds, what digits and Enter do,
 * the ID check, continuing after a mistake, the scale, the fallback for empty lists and the
 * receipt's text. Most tests start a real level with Start, bring a good to the wanted point with
 * ShopBot, then read ShopLevel, the panels or the log. Two rules are static functions, ItemCount
 * and MakeReceipt, and are checked from tables. The vendor settings given to Start decide whether
 * a mistake ends in a loss or in the offer of a second chance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ads_helper.h"
#include "core/data_manager.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "framework/market/item_unlocker.h"
#include "framework/sub_game/sub_game.h"
#include "game_support/game_session.h"
#include "game_support/play_end_watch.h"
#include "minigames/shop/shop_bot.h"
#include "minigames/shop/shop_game.h"
#include "minigames/shop/shop_game_panel.h"

namespace shop_test {
namespace rules {

using game_test::GameSession;
using game_test::PlayEndWatch;
using Pelko::Runtime::SubGame;
using Pelko::Runtime::shop::ShopGame;
using Pelko::Runtime::shop::ShopGamePanel;
using Pelko::Runtime::shop::ShopItem;
using Pelko::Runtime::shop::ShopLevel;

// Both ad networks fail to load, so a mistake leads straight to the retry screen. Start uses this
// unless a test asks for kQuickAds.
constexpr const char* kNoAds = R"({"ironsource": {"rewarded": {"loadFailure": "No Fill"}},
                                   "admob": {"rewarded": {"loadFailure": "No Fill"}}})";
// A rewarded ad that closes itself once its reward is earned.
constexpr const char* kQuickAds = R"({"ironsource": {"rewarded": {"adSeconds": 1, "autoClose": true}},
                                      "admob": {"rewarded": {"adSeconds": 1, "autoClose": true}}})";

void Start(GameSession& game, int level, const char* vendors = kNoAds) {
  game.Prepare({false, level});
  // The file has to be there before the game launches, hence its place between Prepare and Start.
  game.WriteDataFile("vendors.json", vendors);
  game.Start({false, level});
  ASSERT_TRUE(game.RunToFirstPlayable());
  ASSERT_TRUE(game.StartLevel());
}

bool RetryShown() { return engine::FindGameObject("RetryButton") != nullptr; }

TEST(ShopRules, TheGoodsCountIsTheLevelIndexHeldBetweenTheBounds) {
  struct Case {
    int playIndex, minItem, maxItem, goods;
  };
  // The index is clamped into the bounds: in [2, 5], index 1 gives 2, 4 stays 4 and 9 gives 5.
  // Equal bounds fix the count, as [3, 3] does.
  const Case cases[] = {{1, 2, 5, 2}, {0, 2, 5, 2}, {2, 2, 5, 2}, {4, 2, 5, 4}, {5, 2, 5, 5}, {9, 2, 5, 5}, {3, 3, 3, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(ShopLevel::ItemCount(c.playIndex, c.minItem, c.maxItem), c.goods)
        << c.playIndex << " in [" << c.minItem << ", " << c.maxItem << "]";

  // And the levels hold them: level 53 is the fifth template's first play (index 5, 4 to 6 goods),
  // drawn from the eighteen goods a new player owns.
  GameSession game;
  Start(game, 53);
  EXPECT_EQ(dynamic_cast<ShopGame*>(SubGame::current())->unlockedMarketItems.size(), 18u);
  EXPECT_EQ(ShopBot::Level()->currentItems.size(), 5u);
  EXPECT_EQ(ShopBot::Level()->currentItemCount, 5);
}

// Keys pressed for a good whose code is 123, then what the screen and the level count.
TEST(ShopRules, DigitsAndEnterAreCountedOncePerGood) {
  // The counts and flags are the state expected after the last key: goods sold and failed,
  // playerInputCount, whether the Enter hint shows, and whether the good is still the level's
  // current one. A sale sets the input count back to 0, while a failed code leaves it at 3.
  struct Case {
    const char* name;
    const char* keys;  // digits, and E for Enter
    int sold, failed, inputs;
    bool enterHint, onScale;
  };
  const Case cases[] = {
      {"the code", "123E", 1, 0, 0, false, false},
      {"its digits in the wrong order", "321E", 0, 1, 3, false, false},
      {"Enter after two digits", "12E", 0, 0, 2, false, true},
      {"three digits wait for Enter", "123", 0, 0, 3, true, true},
      {"a fourth digit hides the hint", "1231", 0, 0, 4, false, true},
      {"further digits are ignored", "123123E", 1, 0, 0, false, false},
      {"Enter twice", "123EE", 1, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameSession game;
    Start(game, 1);
    ShopBot bot(game.sim());
    ASSERT_TRUE(bot.WeighFrontGood());
    ShopLevel& level = *ShopBot::Level();
    ShopItem& good = *level.currentItem;
    // The good gets a known code once it is on the scale, and CreateCode runs again so that the
    // level takes up 123 in place of the code it had.
    good.code = "123";
    level.CreateCode(good);
    // Indexed by digit - '1', so key 1 takes the first colour. The keys of a case must therefore
    // stay within 1 to 3.
    const engine::Color colors[] = {level.buttonColor_1, level.buttonColor_2, level.buttonColor_3};
    const int before = level.currentItemCount;
    // The handlers are called directly with no frame run in between, so in "123EE" the second
    // Enter arrives before the scene has moved on. It must still not count the good twice.
    for (const char* k = c.keys; *k; ++k)
      if (*k == 'E')
        level.EnterButtonFunction();
      else
        level.ButtonBehaviours(*k - '0', colors[*k - '1']);
    EXPECT_EQ(int(level.correctItems.size()), c.sold);
    EXPECT_EQ(int(level.falseItems.size()), c.failed);
    EXPECT_EQ(level.currentItemCount, before - c.sold - c.failed) << "a good is dealt with once";
    EXPECT_EQ(level.playerInputCount, c.inputs);
    EXPECT_EQ(level.pressEnterBox->activeSelf(), c.enterHint);
    // Compares identity only: once sold or failed, the good is no longer the current item.
    EXPECT_EQ(level.currentItem.get() == &good, c.onScale);
  }
}

TEST(ShopRules, KeysTakeNoPressWhileThePlayIsPaused) {
  GameSession game;
  Start(game, 1);
  ShopBot bot(game.sim());
  ASSERT_TRUE(bot.WeighFrontGood());
  // The state is set directly, so the pad is tested without a pause screen covering it.
  SubGame::current()->state = SubGame::State::pause;
  bot.Key("12", false);
  EXPECT_EQ(ShopBot::Level()->playerInputCount, 0);
  SubGame::current()->state = SubGame::State::play;
  bot.Key("11", false);
  // Exactly 2 also shows that the presses made during the pause were dropped and not kept for
  // later; otherwise the count would be 4.
  EXPECT_EQ(ShopBot::Level()->playerInputCount, 2) << "the same key twice, once it is back up";
}

// The ID check of the second good: level 40 holds an adult's card, level 14 a minor's borrowed one
// (its second good is its last).
TEST(ShopRules, TheIdCheckDecisionTable) {
  // The four rows cross both cards with both buttons; right says whether the button is the correct
  // answer to that level's card.
  struct Case {
    int level;
    const char* button;
    bool right;
  };
  const Case cases[] = {{40, "SellButton", true}, {40, "PoliceButton", false},
                        {14, "PoliceButton", true}, {14, "SellButton", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.button);
    GameSession game;
    PlayEndWatch watch;
    Start(game, c.level);
    ShopBot bot(game.sim());
    // The first good has to be finished before the second comes to the front; weighing that one
    // opens the card.
    ASSERT_TRUE(bot.PlayGood(ShopBot::Move::right));
    ASSERT_TRUE(bot.WeighFrontGood());
    game.sim().Frames(2);
    ASSERT_TRUE(ShopBot::IdCheckOpen());
    ShopLevel& level = *ShopBot::Level();
    // Taken after the first good is gone, so a change from here on comes from the answer alone.
    const int before = level.currentItemCount;
    EXPECT_EQ(SubGame::current()->state, SubGame::State::pause) << "the play waits on the card";
    ASSERT_TRUE(game.sim().Tap(c.button));
    game.sim().Frames(2);
    // The button also decides which explanation a wrong answer shows: selling gives the illegal
    // sale, calling the police gives the refused adult.
    const bool sold = std::string(c.button) == "SellButton";
    EXPECT_TRUE(game.sim().log().Contains(std::string("--Element: ") + (c.right ? "Success" : "Fail")));
    if (c.right) {
      EXPECT_EQ(SubGame::current()->state, SubGame::State::play);
      EXPECT_EQ(ShopBot::ShownCode().size(), sold ? 3u : 0u) << "a sale goes on to the code";
      EXPECT_EQ(level.currentItemCount, sold ? before : before - 1) << "a refusal withdraws the good";
      EXPECT_FALSE(RetryShown());
    } else {
      auto* panel = ShopBot::Level()->shopGame->idCheckPanel.get();
      EXPECT_TRUE(panel->failParent->activeSelf());
      EXPECT_EQ(panel->failIllegalParent->activeSelf(), sold) << "sold to a minor";
      EXPECT_EQ(panel->failLegalParent->activeSelf(), !sold) << "refused an adult";
      // Stops just short of the 2 s delay to show that the loss has not come early; the next wait
      // allows one more second for it.
      game.sim().Seconds(1.8);
      EXPECT_EQ(watch.ends(), 0) << "the loss comes 2 s later";
      EXPECT_TRUE(game.sim().RunUntil(RetryShown, 1));
      EXPECT_FALSE(panel->isOpen());
    }
    // A right answer need not have ended the play: after the sale on level 40 the good still waits
    // for its code. A wrong one must have ended it by now.
    EXPECT_TRUE(watch.EachPlayEndedOnce(c.right));
  }
}

// Selling to the minor of level 14, whose good is the last, then continuing through the second
// chance: the good is withdrawn and the play is won, once.
TEST(ShopRules, ContinuingAfterAWrongIdOnTheLastGoodWinsOnce) {
  GameSession game;
  PlayEndWatch watch;
  Start(game, 14, kQuickAds);
  // The offer needs a loaded ad, so the test waits for one before making the mistake.
  ASSERT_TRUE(game.AwaitRewardedAd());
  ShopBot bot(game.sim());
  ASSERT_TRUE(bot.PlayGood(ShopBot::Move::right));
  ASSERT_TRUE(bot.WeighFrontGood());
  game.sim().Frames(2);
  // With wrong set, the bot gives the opposite of what the card calls for, which here means
  // selling to the minor.
  ASSERT_TRUE(bot.AnswerIdCheck(true));
  // The 4 s cover the 2 s between the wrong answer and the end of the play.
  ASSERT_TRUE(game.sim().RunUntil([] { return engine::FindGameObject("AcceptButton") != nullptr; }, 4));
  ASSERT_TRUE(game.sim().Tap("AcceptButton"));
  ASSERT_TRUE(game.sim().RunUntil([] { return engine::FindGameObject("NextButton") != nullptr; }, 8));
  // Withdrawing the last good and continuing the play could both report a win; this log line would
  // give away a second one that was turned down.
  EXPECT_FALSE(game.sim().log().Contains("Win ignored"));
  EXPECT_TRUE(watch.EachPlayEndedOnce());
  EXPECT_EQ(watch.wins(), 1);
  const ShopLevel& level = *ShopBot::Level();
  // Only the first good counts as sold. The second is in neither list, unlike a good that failed
  // on its code.
  EXPECT_EQ(level.correctItems.size(), 1u);
  EXPECT_TRUE(level.falseItems.empty()) << "the withdrawn good is not on the receipt";
}

// Level 1 holds two goods: the last keyed wrong, the second chance taken, the play is won at once
// and the receipt shows the failed good at $0.
TEST(ShopRules, ContinuingAfterTheLastGoodFailsWinsWithTheReceipt) {
  GameSession game;
  PlayEndWatch watch;
  Start(game, 1, kQuickAds);
  ASSERT_TRUE(game.AwaitRewardedAd());
  ShopBot bot(game.sim());
  ASSERT_TRUE(bot.PlayGood(ShopBot::Move::right));
  ASSERT_TRUE(bot.PlayGood(ShopBot::Move::wrongCode));
  ASSERT_TRUE(game.sim().RunUntil([] { return engine::FindGameObject("AcceptButton") != nullptr; }, 2));
  // While the offer is open the play has not ended, so the mistake is not yet counted as a loss.
  EXPECT_EQ(watch.ends(), 0);
  ASSERT_TRUE(game.sim().Tap("AcceptButton"));
  ASSERT_TRUE(game.sim().RunUntil([] { return engine::FindGameObject("NextButton") != nullptr; }, 8));
  const ShopGamePanel& panel = *ShopBot::Level()->shopGame->panel();
  EXPECT_TRUE(panel.receiptHolder->activeSelf());
  // The newline matters: a price such as "$0.49\n" contains "$0" but not "$0\n", so only a good
  // listed at nothing matches.
  EXPECT_NE(panel.itemPrices->text.find("$0\n"), std::string::npos);
  EXPECT_TRUE(watch.EachPlayEndedOnce());
  EXPECT_EQ(watch.wins(), 1);
}

// A good is weighed once, however often it comes back onto the scale, and once it has touched the
// scale every release sends it back there, even from far off.
TEST(ShopRules, AWeighedGoodIsNotWeighedAgainAndReturnsToTheScale) {
  GameSession game;
  Start(game, 1);
  ShopBot bot(game.sim());
  ASSERT_TRUE(bot.WeighFrontGood());
  ShopLevel& level = *ShopBot::Level();
  ShopItem& good = *level.currentItem;
  // Lets the good come to rest, so the position read next is its resting place on the scale.
  game.sim().Seconds(0.5);
  const engine::Vector3 onScale = good.transform().position();
  // Grabs the good slightly above its origin, with that world point turned into screen coordinates
  // for the drag.
  const engine::Vector2 from = engine::Simulator::WorldToScreen(onScale + engine::Vector3(0, 0.05f, 0));
  game.sim().Drag(from, from - engine::Vector2(250, 0));
  game.sim().Seconds(0.5);
  EXPECT_NEAR(good.transform().position().x, onScale.x, 0.02f) << "released off the scale, it goes back";
  EXPECT_FALSE(level.tutorialChatBox->activeSelf()) << "leaving the scale ended the weighing";
  // The log gets one such line per weighing, so a second weighing on the good's return would make
  // the count 2.
  int weighings = 0;
  for (const std::string& line : game.sim().log().Lines())
    weighings += line.find("This Item on Scale: ") != std::string::npos ? 1 : 0;
  EXPECT_EQ(weighings, 1);
  EXPECT_EQ(level.currentItem.get(), &good);
}

// A player with nothing unlocked, on a level with an ID check and no restricted goods listed:
// the market's first good stands in for both.
TEST(ShopRules, EmptyGoodListsFallBackToTheFirstTemplate) {
  GameSession game;
  Start(game, 14);
  auto* shop = dynamic_cast<ShopGame*>(SubGame::current());
  ASSERT_NE(shop, nullptr);
  // The saved list and the unlocker's own list are both emptied, and the level is loaded again so
  // that its goods are picked from the empty lists.
  Pelko::Runtime::DataManager::Instance()->playerData.unlockedItems.clear();
  Pelko::Runtime::ItemUnlocker::current()->unlockedItems.clear();
  shop->ageRestrictedItems.clear();
  shop->LoadLevel(14, 13);
  game.sim().Frames(2);
  ShopLevel& level = *ShopBot::Level();
  ASSERT_TRUE(level.isIdCheckLevel());
  EXPECT_TRUE(shop->unlockedMarketItems.empty());
  ASSERT_EQ(level.currentItems.size(), 2u);
  // Level 14 has an ordinary good and one with an ID check; with no goods to choose from, both
  // become the same template.
  for (const auto& good : level.currentItems) EXPECT_EQ(good->ID, "Agua Pura");
}

TEST(ShopRules, TheReceiptListsSoldGoodsThenFailedOnesAndTotalsTheSold) {
  struct Good {
    const char* name;
    float price;
  };
  // The expected texts fix the format: names and prices end in a newline, failed goods follow the
  // sold ones in red at $0, prices drop trailing zeros and the total keeps two decimals. In the
  // first case 0.49 + 0.99 gives $1.48, and the failed Pear's 0.59 is left out.
  struct Case {
    const char* title;
    std::vector<Good> sold, failed;
    const char *names, *prices, *total;
  };
  const Case cases[] = {
      {"sold and failed", {{"Apple", 0.49f}, {"Cola Can", 0.99f}}, {{"Pear", 0.59f}},
       "Apple\nCola Can\n<color=red>Pear</color>\n", "$0.49\n$0.99\n$0\n", "$1.48"},
      {"nothing sold", {}, {{"Fig", 0.99f}}, "<color=red>Fig</color>\n", "$0\n", "$0.00"},
      {"whole dollars", {{"Watermelon", 5}}, {}, "Watermelon\n", "$5\n", "$5.00"},
      {"sums in cents", {{"Apple", 0.1f}, {"Apple", 0.2f}}, {}, "Apple\nApple\n", "$0.1\n$0.2\n", "$0.30"},
      {"translated and raw names", {{"Coffe Mocha", 2.19f}, {"Mystery Box", 1}}, {},
       "Coffee Mocha\nMystery Box\n", "$2.19\n$1\n", "$3.19"},
  };
  // The game runs because names are translated: "Coffe Mocha" has a translation, while "Mystery
  // Box" has none and is shown as it is.
  GameSession game;
  game.Start();
  ASSERT_TRUE(game.RunToFirstPlayable());
  auto make = [](const std::vector<Good>& goods) {
    std::vector<engine::Ref<ShopItem>> items;
    for (const Good& g : goods) {
      // Named like an instantiated copy, so IdOf has to strip "(Clone)" before the name can be
      // looked up or shown.
      auto* item = engine::GameObject::Create(std::string(g.name) + "(Clone)")->AddComponent<ShopItem>();
      item->ID = ShopItem::IdOf(item->gameObject().name());
      item->price = g.price;
      items.emplace_back(item);
    }
    return items;
  };
  for (const Case& c : cases) {
    const ShopGamePanel::Receipt receipt = ShopGamePanel::MakeReceipt(make(c.sold), make(c.failed));
    EXPECT_EQ(receipt.names, c.names) << c.title;
    EXPECT_EQ(receipt.prices, c.prices) << c.title;
    EXPECT_EQ(receipt.total, c.total) << c.title;
  }
}

}  // namespace rules
}  // namespace shop_test
