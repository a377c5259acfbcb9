/*
 * Checks the item market from its arithmetic up to whole purchases. The first two tests call
 * static functions for prices and snapping with no session running; the others open the market in
 * a running game, drag the shelves or press its buttons, and compare the market's lists with the
 * gold and items in the saved record. The shelves move by the local x of their holder, which is 0
 * at the first shelf and falls by 3.38 for each one after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/random.h"
#include "engine/scene/find.h"
#include "game/market_fixture.h"

namespace game_test {
namespace market_place_parts {

using metastore::MarketPlace;

TEST(OfferPrice, MultiplesOfTenFromFiftyBelowTheGoldAndFiftyWhenTheGoldIsFiftyOrLess) {
  struct Case {
    int gold, limit, lowest, highest;
  };
  // The limit itself is never drawn: 120 with limit 120 gives 50 to 110, and with limit 240 it
  // gives 50 to 230. At 50 gold or less the price is 50 whatever the limit, as {50, 100} and {10,
  // 20} show.
  const Case cases[] = {
      {120, 120, 50, 110}, {120, 240, 50, 230}, {51, 51, 50, 50}, {50, 50, 50, 50},
      {50, 100, 50, 50},   {10, 20, 50, 50},    {0, 0, 50, 50},
  };
  // The fixed seed repeats the same draws on each run, so the check that both ends of a range turn
  // up cannot pass one time and fail the next. The widest range has 19 prices (50 to 230 in tens)
  // for 300 draws.
  engine::Random::InitState(7);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int draw = 0; draw < 300; ++draw) {
      const int price = MarketPlace::OfferPrice(c.gold, c.limit);
      EXPECT_EQ(price % 10, 0) << c.gold << " " << c.limit;
      EXPECT_GE(price, c.lowest) << c.gold;
      EXPECT_LE(price, c.highest) << c.gold;
      seen.insert(price);
    }
    // A std::set is sorted, so its first and last elements are the lowest and highest price drawn.
    EXPECT_EQ(*seen.begin(), c.lowest) << c.gold << " " << c.limit;
    EXPECT_EQ(*seen.rbegin(), c.highest) << "the whole range is drawn: " << c.gold << " " << c.limit;
  }
}

TEST(SnapTarget, ARightDragMovesOneShelfALeftOneOnlyOnceItCrossesAWholeUnit) {
  struct Case {
    float x, shelfX, target;
  };
  // From the shelf at -3.38, a release at -3.30 is slightly to the right and goes on to 0. A
  // release at -3.90 is to the left but has not passed -4, so it falls back; -4.10 has passed it
  // and goes on to -6.76.
  const Case cases[] = {
      {-3.30f, -3.38f, 0},      {-3.90f, -3.38f, -3.38f},
      {-4.10f, -3.38f, -6.76f}, {-3.38f, -3.38f, -3.38f},  // no move
      {0.4f, 0, 3.38f},  // past the first shelf: the snap itself is kept in range
  };
  for (const Case& c : cases) EXPECT_NEAR(MarketPlace::SnapTarget(c.x, c.shelfX), c.target, 1e-4f) << c.x;
}

class MarketSwipe : public MarketFixture {
 protected:
  engine::Transform& Holder() { return market->shelvesHolder->transform(); }
  float HolderX() { return Holder().localPosition().x; }
  // Screen pixels per unit of the shelves' world at the touch depth.
  float PixelsPerUnit() {
    const auto at = [&](float px) {
      return market->renderCam->ScreenToWorldPoint(engine::Vector3(px, 300, MarketPlace::kTouchDepth)).x;
    };
    // Two points 100 pixels apart are taken into the world and their distance in units divides the
    // 100: if they were 0.5 units apart, a unit would be 200 pixels.
    return 100 / (at(200) - at(100));
  }
  void DragBy(float units) {
    const float from = 250;
    game.sim().Drag(engine::Vector2(from, 300), engine::Vector2(from + units * PixelsPerUnit(), 300), 0.3);
  }
};

TEST_F(MarketSwipe, ReleasesFromTheSecondShelfSnapForwardBackOrOnByTheWholeUnitCrossed) {
  OpenMarket();
  struct Case {
    float release, snapped;
  };
  for (const Case c : {Case{-3.30f, 0}, Case{-3.90f, -3.38f}, Case{-4.10f, -6.76f}}) {
    // The snap of the round before moved the holder, so each round puts it back on the second
    // shelf. The drag is then the difference: -3.90 + 3.38 = -0.52 units, for example.
    Holder().SetLocalPosition(engine::Vector3(-3.38f, 0, 0));
    DragBy(c.release + 3.38f);
    game.sim().Seconds(0.7);
    EXPECT_NEAR(HolderX(), c.snapped, 0.02f) << c.release;
    EXPECT_FALSE(market->isInSnap);
  }
}

TEST_F(MarketSwipe, TheShelvesNeverLeaveTheirRangeAndTheCentreFindsTheShelfOnIt) {
  OpenMarket();
  DragBy(2);
  // Read before any time is given to a snap, so it is the drag itself that is held at the first
  // shelf.
  EXPECT_EQ(HolderX(), 0) << "nothing before the first shelf";
  game.sim().Seconds(0.7);
  EXPECT_EQ(HolderX(), 0);
  // Each drag of 1.5 units crosses a whole unit and so moves one shelf on. Eight reach the last
  // shelf, and the remaining four push against the end of the range.
  for (int drag = 0; drag < 12; ++drag) {
    DragBy(-1.5f);
    game.sim().Seconds(0.7);
    EXPECT_GE(HolderX(), MarketPlace::kMinShelfX) << drag;
    EXPECT_LE(HolderX(), MarketPlace::kMaxShelfX) << drag;
  }
  EXPECT_EQ(HolderX(), MarketPlace::kMinShelfX);
  EXPECT_EQ(market->currentShelfIndex, 8) << "the last shelf reached the centre";
  auto* panel = menus->GetPanel<Pelko::UI::MarketPanel>();
  EXPECT_FALSE(panel->rightArrow->activeSelf());
  EXPECT_TRUE(panel->leftArrow->activeSelf());
  panel->LeftArrowPressed();
  game.sim().Seconds(0.7);
  // The holder stood at the last shelf, index 8, so one step back is index 7.
  EXPECT_NEAR(HolderX(), -7 * MarketPlace::kShelfSpacing, 0.01f) << "an arrow moves one shelf";
}

TEST_F(MarketFixture, EveryOpeningDrawsAFreshOfferInsteadOfAddingToTheLastOne) {
  data->SetGold(400, true);
  for (int opening = 0; opening < 3; ++opening) {
    OpenMarket();
    EXPECT_EQ(market->offerItems.size(), 3u) << opening;
    // Three items come with two prices: the third item has no entry in costs.
    EXPECT_EQ(market->costs.size(), 2u) << opening;
    menus->GetPanel<Pelko::UI::MarketPanel>()->ClosePanel();
  }
  // A frame passes before the children are counted, so that copies removed at the end of a frame
  // are no longer there.
  game.sim().Frames(1);
  size_t copies = 0;
  for (const auto& place : market->offerSpawnPositions) copies += place->childCount();
  EXPECT_EQ(copies, 3u) << "the copies of earlier offers are gone";
  std::set<std::string> names;
  for (const auto& item : market->offerItems) names.insert(item->name());
  EXPECT_EQ(names.size(), 3u) << "three different items";
}

TEST_F(MarketFixture, AnOfferHoldsWhatIsStillLockedWhenThatIsLessThanThreeItems) {
  struct Case {
    std::vector<std::string> locked;
    size_t offered, prices;
  };
  const Case cases[] = {{{"Pretzel", "Honey Jar"}, 2, 2}, {{"Pretzel"}, 1, 1}, {{}, 0, 0}};
  for (const Case& c : cases) {
    OwnAllBut(c.locked);
    auto* offer = menus->OpenPanel<Pelko::UI::ItemOfferPanel>();
    EXPECT_EQ(market->offerItems.size(), c.offered) << c.locked.size();
    EXPECT_EQ(market->costs.size(), c.prices) << c.locked.size();
    EXPECT_EQ(offer->offer1->activeSelf(), c.offered > 0);
    EXPECT_EQ(offer->offer2->activeSelf(), c.offered > 1);
    EXPECT_FALSE(offer->bestOffer->activeSelf()) << "no item for the best deal";
    offer->CloseMe();
  }
}

TEST_F(MarketFixture, BuyingTakesTheShelfPriceOnlyWhenTheGoldIsAboveItAndWritesTheItemAtOnce) {
  OpenMarket();
  market->currentShelfIndex = 4;
  Pelko::Runtime::MarketShelf& shelf = Shelf(4);
  shelf.CalculateNextCost();
  const int price = shelf.shelfItemCost;
  ASSERT_EQ(price, 100) << "two of its four slots are a new player's";
  struct Case {
    int gold;
    bool buys;
  };
  // Gold equal to the price is not enough: with 100 gold nothing is bought and 100 stay in the
  // save, while 101 buys one item and leaves 1.
  for (const Case c : {Case{price, false}, Case{price + 1, true}}) {
    data->SetGold(c.gold, true);
    const size_t locked = market->lockedItems.size();
    market->BuyRandomItem();
    EXPECT_EQ(market->lockedItems.size(), locked - (c.buys ? 1 : 0)) << c.gold;
    EXPECT_EQ(SavedGold(), c.buys ? 1 : c.gold) << c.gold;
  }
  int owned = 0;
  for (const auto& slot : shelf.marketItemHolders) {
    const std::string id = slot->item->name();
    if (slot->unlocked) {
      EXPECT_TRUE(SavedOwns(id)) << id;
    }
    owned += slot->unlocked;
  }
  // Two slots were unlocked from the start and one was bought, so three of the four are owned.
  EXPECT_EQ(owned, 3);
  EXPECT_EQ(shelf.shelfItemCost, 200) << "the next slot of the shelf costs double";
}

TEST_F(MarketFixture, AFullShelfNeitherSellsNorRewardsAndTakesNoGold) {
  OpenMarket();
  market->currentShelfIndex = 2;
  std::vector<std::string> others;
  // Locking the items of shelf 3 keeps lockedItems from being empty while shelf 2 is full. With
  // 5000 gold in hand, only the full shelf can be the reason that nothing is sold.
  for (const auto& slot : Shelf(3).marketItemHolders) others.push_back(slot->item->name());
  OwnAllBut(others);
  data->SetGold(5000, true);
  const size_t locked = market->lockedItems.size();
  market->BuyRandomItem();
  market->RewardItem();
  EXPECT_EQ(data->GetGold(), 5000);
  EXPECT_EQ(SavedGold(), 5000);
  EXPECT_EQ(market->lockedItems.size(), locked);
}

TEST_F(MarketFixture, ARewardedItemIsWrittenAtOnceAndADoublePressRewardsOnce) {
  // An ad has to be loaded before the button is pressed, as the reward comes through it.
  WaitForRewardedAd();
  auto* panel = OpenMarket();
  market->currentShelfIndex = 5;
  data->SetGold(70, true);
  const size_t locked = market->lockedItems.size();
  // The two presses follow each other with no frame in between, as a fast double tap might.
  panel->RewardedItemUnlock();
  panel->RewardedItemUnlock();
  ASSERT_TRUE(game.sim().RunUntil([&] { return market->lockedItems.size() < locked; }, 5));
  // The wait above ends with the first reward; two more seconds give a second one time to show up.
  game.sim().Seconds(2);
  EXPECT_EQ(market->lockedItems.size(), locked - 1);
  int written = 0;
  for (const auto& slot : Shelf(5).marketItemHolders)
    if (slot->unlocked) written += SavedOwns(slot->item->name());
  EXPECT_EQ(written, 3) << "the two seeded items and the reward are in the record";
  EXPECT_EQ(SavedGold(), 70);
}

TEST_F(MarketFixture, ASlotUnlockedTwiceChargesOnce) {
  OpenMarket();
  data->SetGold(500, true);
  Pelko::Runtime::MarketItemHolder* slot = nullptr;
  // The loop does not stop at a match, so slot ends up as the last locked one on the shelf.
  for (const auto& s : Shelf(6).marketItemHolders)
    if (!s->unlocked) slot = s.get();
  ASSERT_NE(slot, nullptr);
  // The price is noted before the unlock, because a shelf's cost rises once one of its items is
  // bought.
  Shelf(6).CalculateNextCost();
  const int price = Shelf(6).shelfItemCost;
  slot->UnlockItem(true);
  slot->UnlockItem(true);
  EXPECT_EQ(SavedGold(), 500 - price);
  EXPECT_TRUE(SavedOwns(slot->item->name()));
}

}  // namespace market_place_parts
}  // namespace game_test
