/*
 * Plays the item offer, market, instant offer and money counter screens of a running game and
 * checks that gold, the saved record, visible widgets and haptics agree afterwards. Most tests
 * call the panels' press handlers directly, while the HUD test taps named buttons. Purchases are
 * compared both in memory and in the file on disk, so a change that is not written at once fails.
 * Tables of cases share one game, so each pass first sets the gold, slots or panel state it
 * depends on. Waits are in simulated time and are chosen around the half-second ads and the coin
 * flights.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization/localization.h"
#include "engine/scene/find.h"
#include "engine/text/text_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/rewards/reward_manager.h"
#include "framework/ui/generate_2d_collectable_item.h"
#include "framework/ui/in_game_panel.h"
#include "framework/ui/instant_offer_panel.h"
#include "framework/ui/money_holder_panel.h"
#include "game/market_fixture.h"

namespace game_test {
namespace market_panels_parts {

using engine::HapticPreset;
using Pelko::UI::ItemOfferPanel;
using Pelko::UI::MarketPanel;

// An empty reference counts as hidden, so a true result also proves that the object exists, while
// a false one does not.
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

class ItemOfferPanelTest : public MarketFixture {
 protected:
  // The offer open with its first price set to price.
  ItemOfferPanel* OpenWithFirstPrice(int price) {
    // Opening the panel fills the three offers. The same copies are then handed back with known
    // prices, so the tests do not depend on what the market would ask.
    ItemOfferPanel* panel = menus->OpenPanel<ItemOfferPanel>();
    // EXPECT is used because ASSERT returns without a value and cannot compile in a function that
    // returns a pointer.
    EXPECT_EQ(panel->offerItems.size(), 3u);
    // Two prices serve three offers: the third, the best deal, is paid for with an ad.
    panel->SetOfferPanel(panel->offerItems, {price, price});
    // Haptics recorded up to this point are dropped, so later checks see only what the presses
    // play.
    haptics->played.clear();
    return panel;
  }
  // The id comes from the name of the offered copy. Read it while the offer is open, because
  // closing destroys the copies and empties the list.
  std::string OfferedId(const ItemOfferPanel& panel, size_t k) const {
    return Pelko::Runtime::ItemUnlocker::ItemId(panel.offerItems[k]->name());
  }
};

TEST_F(ItemOfferPanelTest,
       AnOfferCostingMoreThanTheGoldOnlyPlaysTheFailureHapticAndOneCostingAllOfItUnlocks) {
  struct Case {
    int gold;
    bool unlocks;
    int goldAfter;
  };
  // With a price of 300, 250 gold is refused and stays 250, exactly 300 is enough and leaves 0,
  // and 420 leaves 120. The market's Buy button differs: there, gold equal to the price is
  // refused.
  for (const Case c : {Case{250, false, 250}, Case{300, true, 0}, Case{420, true, 120}}) {
    data->SetGold(c.gold, true);
    ItemOfferPanel* panel = OpenWithFirstPrice(300);
    const std::string id = OfferedId(*panel, 0);
    panel->OfferOneButtonPressed();
    EXPECT_EQ(Owns(id), c.unlocks) << c.gold;
    EXPECT_EQ(SavedOwns(id), c.unlocks) << "written at once: " << c.gold;
    EXPECT_EQ(data->GetGold(), c.goldAfter) << c.gold;
    EXPECT_EQ(SavedGold(), c.goldAfter) << c.gold;
    EXPECT_EQ(Shown(panel->purchased_1), c.unlocks) << c.gold;
    EXPECT_EQ(Shown(panel->offer_button_1), !c.unlocks) << c.gold;
    // The whole list is compared, so an extra haptic fails as well as a wrong or missing one.
    const std::vector<HapticPreset> expected =
        c.unlocks ? std::vector{HapticPreset::HeavyImpact} : std::vector{HapticPreset::Failure};
    EXPECT_EQ(haptics->played, expected) << c.gold;
    // Ends this offer so that the next case starts from a new one; a slot still marked as bought
    // would ignore the press and leave the gold untouched.
    panel->CloseMe();
  }
}

// Two presses fall in the same frame and the third comes a frame later, so both a double tap and a
// late tap are covered. One payment leaves 1000 - 200 = 800; three would leave 400.
TEST_F(ItemOfferPanelTest, AnOfferIsPaidOnceHoweverOftenItsButtonIsPressed) {
  data->SetGold(1000, true);
  ItemOfferPanel* panel = OpenWithFirstPrice(200);
  panel->OfferOneButtonPressed();
  panel->OfferOneButtonPressed();
  game.sim().Frames(1);
  panel->OfferOneButtonPressed();
  EXPECT_EQ(data->GetGold(), 800);
  EXPECT_EQ(SavedGold(), 800);
}

TEST_F(ItemOfferPanelTest, TheBestDealIsFreeAfterItsAdIsWrittenAtOnceAndPaysOnceForAQuickDoublePress) {
  WaitForRewardedAd();
  // 90 gold would cover the other offers' price of 60, so a best deal that wrongly took gold would
  // show up as 30 instead of passing for lack of money.
  data->SetGold(90, true);
  ItemOfferPanel* panel = OpenWithFirstPrice(60);
  const std::string id = OfferedId(*panel, ItemOfferPanel::kBestDeal);
  const size_t ownedBefore = data->GetAllUnlockedItems().size();
  panel->BestDealButtonPressed();
  panel->BestDealButtonPressed();
  EXPECT_EQ(Played(HapticPreset::HeavyImpact), 2u) << "every press plays the heavy haptic first";
  ASSERT_TRUE(game.sim().RunUntil([&] { return Owns(id); }, 5));
  // Runs well past the half-second ad, so a second reward from the double press would have time to
  // arrive before the items are counted.
  game.sim().Seconds(2);
  EXPECT_TRUE(SavedOwns(id)) << "a free item is written as it is unlocked";
  EXPECT_EQ(data->GetAllUnlockedItems().size(), ownedBefore + 1);
  EXPECT_EQ(data->GetGold(), 90);
  EXPECT_TRUE(Shown(panel->purchased_3));
}

TEST_F(ItemOfferPanelTest, ClosingDestroysTheOfferedCopiesAndEmptiesTheSharedOffer) {
  ItemOfferPanel* panel = menus->OpenPanel<ItemOfferPanel>();
  // Copies the references, because the panel empties its own list on closing. These turn false
  // once their objects are destroyed, which is what the loop below checks.
  std::vector<engine::Ref<engine::GameObject>> copies = panel->offerItems;
  ASSERT_EQ(copies.size(), 3u);
  panel->OfferOneButtonPressed();
  panel->CloseMe();
  game.sim().Frames(1);
  for (const auto& copy : copies) EXPECT_FALSE(copy) << "a copy outlived the offer";
  EXPECT_TRUE(panel->offerItems.empty());
  EXPECT_TRUE(market->offerItems.empty());
  EXPECT_TRUE(market->costs.empty());
  EXPECT_TRUE(Shown(panel->offer_button_1)) << "the next offer starts with its buttons";
  EXPECT_FALSE(Shown(panel->purchased_1));
}

TEST_F(MarketFixture, TheHudsMarketButtonOpensTheFilmedShelvesAndTheCloseButtonLeavesThem) {
  auto* hud = menus->GetPanel<Pelko::UI::InGamePanel>();
  ASSERT_TRUE(Shown(hud->marketButton));
  // Switched on by hand so that finding it hidden later proves that opening the market cleared it.
  hud->newItemIndicator->SetActive(true);
  ASSERT_TRUE(game.sim().Tap("MarketButton"));
  game.sim().Seconds(0.5);
  auto* panel = menus->GetPanel<MarketPanel>();
  EXPECT_TRUE(panel->isOpen());
  EXPECT_TRUE(market->isOpen);
  EXPECT_TRUE(market->renderCam->enabled()) << "the shelves are filmed while the market is open";
  EXPECT_TRUE(market->shelvesHolder->activeSelf());
  EXPECT_FALSE(Shown(hud->newItemIndicator));
  EXPECT_TRUE(Shown(panel->tutorial_hand));
  ASSERT_TRUE(game.sim().Tap("CloseButton"));
  game.sim().Seconds(0.5);
  EXPECT_FALSE(panel->isOpen());
  EXPECT_FALSE(market->isOpen);
  EXPECT_FALSE(market->renderCam->enabled());
}

// Nine shelves: the arrows at both ends of the row.
TEST_F(MarketFixture, TheArrowsHideThemselvesAtTheEndsOfTheRow) {
  MarketPanel* panel = OpenMarket();
  ASSERT_EQ(market->marketShelves.size(), 9u);
  struct Case {
    int from;
    bool right;
    int to;
    bool leftShown, rightShown;
  };
  const Case cases[] = {
      {7, true, 8, true, false},   // the right arrow on the last-but-one shelf
      {1, false, 0, false, true},  // the left arrow on shelf 1
      {0, false, 0, false, true},  // below the first shelf it stays at 0
      {3, true, 4, true, true},
  };
  for (const Case& c : cases) {
    panel->ShowShelf(c.from, 9);
    // Counts how often the arrow's event fires. Exactly one is expected even from shelf 0 going
    // left, where the index does not move.
    int raised = 0;
    (c.right ? MarketPanel::OnRightArrowPressed : MarketPanel::OnLeftArrowPressed).Add(*panel, [&] {
      ++raised;
    });
    c.right ? panel->RightArrowPressed() : panel->LeftArrowPressed();
    EXPECT_EQ(panel->shelfIndex, c.to) << c.from;
    EXPECT_EQ(Shown(panel->leftArrow), c.leftShown) << c.from;
    EXPECT_EQ(Shown(panel->rightArrow), c.rightShown) << c.from;
    EXPECT_EQ(raised, 1) << c.from;
    // The events are static and the handler holds a reference to this pass's counter, so it must
    // be removed before the counter goes out of scope.
    MarketPanel::OnRightArrowPressed.Clear();
    MarketPanel::OnLeftArrowPressed.Clear();
  }
}

// A shelf of four: its next price doubles with every slot unlocked, and a full shelf hides the line.
TEST_F(MarketFixture, TheShelfShowsTheNextPriceAndHidesItWhenFull) {
  MarketPanel* panel = OpenMarket();
  Pelko::Runtime::MarketShelf& shelf = Shelf(4);
  ASSERT_EQ(shelf.marketItemHolders.size(), 4u);
  struct Case {
    int unlocked, cost;
    bool priceShown;
  };
  // The price is 25 doubled per unlocked slot: 25, 50, 100, 200. Four unlocked still computes 400
  // but hides the line. The case with one slot comes after the full shelf to show that the line
  // returns.
  for (const Case c :
       {Case{0, 25, true}, Case{2, 100, true}, Case{3, 200, true}, Case{4, 400, false}, Case{1, 50, true}}) {
    for (int i = 0; i < 4; ++i) shelf.marketItemHolders[static_cast<size_t>(i)]->unlocked = i < c.unlocked;
    shelf.CalculateNextCost();
    EXPECT_EQ(shelf.shelfItemCost, c.cost) << c.unlocked;
    EXPECT_EQ(Shown(panel->unlockTextHolder), c.priceShown) << c.unlocked;
    if (c.priceShown) {
      EXPECT_EQ(panel->unlockText->text, std::to_string(c.cost)) << c.unlocked;
    }
  }
}

// The price line in a portrait window, in each language: the label's words fit its rect at a
// readable size and stay clear of the coin, which sits before the price.
TEST_F(MarketFixture, ThePriceLineKeepsItsLabelClearOfTheCoin) {
  // Takes opposite corners, 0 and 2, as origin and size, which holds as long as the widget is not
  // rotated.
  auto screenRect = [](const engine::Transform& t) {
    engine::Vector3 c[4];
    t.gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  };
  MarketPanel* panel = OpenMarket();
  panel->UpdateUnlockRandomMoneyText(400);
  const engine::Transform& holder = panel->unlockTextHolder->transform();
  const engine::Transform* label = holder.Find("Label");
  const engine::Transform* coin = holder.Find("Coin");
  ASSERT_TRUE(label && coin);
  const auto* words = label->gameObject().GetComponent<engine::Text>();
  for (const char* language : {"en", "de"}) {
    ASSERT_TRUE(engine::Localization::SetLanguage(language));
    // Lets the label take up the new language and the layout settle before anything is measured.
    game.sim().Frames(2);
    const engine::Rect box = label->gameObject().GetComponent<engine::RectTransform>()->rect();
    // Repeats the label's layout with its own text settings and box, to learn the font size and
    // width the words end up with.
    const engine::TextLayout laid = engine::LayoutText(words->text, words->Settings(1), {box.width, box.height});
    EXPECT_LE(laid.extent.x, box.width) << language;
    EXPECT_GE(laid.fontSize, 30) << language << ": " << words->text;
    const engine::Rect l = screenRect(*label), c = screenRect(*coin);
    // The gap is measured on screen but its limit is in canvas units. A label 200 units wide drawn
    // over 100 pixels gives 0.5, so a gap of 8 pixels counts as 16.
    const float canvasUnit = l.width / box.width;  // screen pixels per canvas unit
    EXPECT_GE((c.x - (l.x + l.width)) / canvasUnit, 16) << language << ": the label runs into the coin";
    const engine::Rect price = screenRect(panel->unlockText->transform());
    EXPECT_GE(price.x, c.x + c.width - 1) << language << ": the price follows the coin";
  }
  // The language is set through a static call, not on this game, so it is put back for whatever
  // runs next.
  engine::Localization::SetLanguage("en");
}

TEST_F(MarketFixture, BuyTakesOnlyMoreGoldThanThePriceAndSaysSoWhenItCannot) {
  MarketPanel* panel = OpenMarket();
  // Buy acts on the shelf being shown, so the slots are prepared there.
  Pelko::Runtime::MarketShelf& shelf = Shelf(market->currentShelfIndex);
  ASSERT_GE(shelf.marketItemHolders.size(), 3u);
  struct Case {
    int gold;
    bool bought;
  };
  for (const Case c : {Case{100, false}, Case{40, false}, Case{101, true}}) {
    // Two unlocked slots make the next price 25 x 2 x 2 = 100. They are reset for each case, since
    // a purchase may change them. At that price 100 gold is refused and 101 leaves 1.
    for (size_t i = 0; i < shelf.marketItemHolders.size(); ++i) shelf.marketItemHolders[i]->unlocked = i < 2;
    shelf.CalculateNextCost();
    ASSERT_EQ(shelf.shelfItemCost, 100);
    data->SetGold(c.gold, true);
    panel->notEnoughGold->SetActive(false);
    haptics->played.clear();
    // The button's colour follows the gold only after a frame, and it has to be read before the
    // purchase changes the gold again.
    game.sim().Frames(1);
    EXPECT_EQ(panel->buyButtonImage->color == panel->buyColor, c.bought) << "Buy greys out: " << c.gold;
    panel->BuyItemRandom();
    EXPECT_EQ(SavedGold(), c.bought ? c.gold - 100 : c.gold) << c.gold;
    EXPECT_EQ(Played(HapticPreset::Failure), c.bought ? 0u : 1u) << c.gold;
    EXPECT_EQ(Shown(panel->notEnoughGold), !c.bought) << c.gold;
    EXPECT_EQ(Shown(panel->unlockRandomMoney), c.bought) << c.gold;
  }
}

std::vector<bool> ShownEach(const std::vector<engine::Ref<engine::GameObject>>& objects) {
  std::vector<bool> shown;
  for (const auto& object : objects) shown.push_back(Shown(object));
  return shown;
}

TEST_F(MarketFixture, TheInstantOfferOpensOneChestFreeAndEachOtherOnceForItsAd) {
  WaitForRewardedAd();
  auto* offer = menus->OpenPanel<Pelko::UI::InstantOfferPanel>();
  auto* rewards = Pelko::Runtime::RewardManager::Instance();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(Shown(offer->chestShelvesSmall));
  EXPECT_EQ(ShownEach(offer->freeOpenButtons), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(ShownEach(offer->rewardedOpenButtons), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(rewards->multipleChestOpenedCount, 0);

  // Pressed before the free chest is taken, this must do nothing.
  offer->OnOpenRewardedButtonPressed(0);
  EXPECT_EQ(rewards->multipleChestOpenedCount, 0) << "an ad chest waits for the free one";
  offer->OnOpenFreeButtonPressed(1);
  offer->OnOpenFreeButtonPressed(2);
  EXPECT_EQ(rewards->multipleChestOpenedCount, 1) << "one free chest";
  EXPECT_EQ(Played(HapticPreset::MediumImpact), 1u);
  EXPECT_EQ(ShownEach(offer->freeOpenButtons), (std::vector<bool>{false, false, false}));
  // Once the free chest is chosen, the other two offer an ad; chest 1 is already open and gets no
  // button.
  EXPECT_EQ(ShownEach(offer->rewardedOpenButtons), (std::vector<bool>{true, false, true}));

  offer->OnOpenRewardedButtonPressed(2);
  offer->OnOpenRewardedButtonPressed(2);
  // Pressed while chest 2's ad is pending, so it must neither open chest 0 nor use up its button,
  // which is still shown at the end.
  offer->OnOpenRewardedButtonPressed(0);
  EXPECT_FALSE(Shown(offer->rewardedOpenButtons[2]));
  ASSERT_TRUE(game.sim().RunUntil([&] { return rewards->multipleChestOpenedCount == 2; }, 5));
  game.sim().Seconds(2);
  EXPECT_EQ(rewards->multipleChestOpenedCount, 2) << "one ad, one chest, however often it was pressed";
  EXPECT_TRUE(Shown(offer->rewardedOpenButtons[0]));

  offer->OnContinueButtonPressed();
  EXPECT_FALSE(offer->isOpen());
  EXPECT_FALSE(Shown(offer->chestShelvesSmall));
}

// The shop reads the unlocker's list: items from every way of unlocking reach it.
TEST_F(MarketFixture, TheUnlockersListFollowsTheRecordWhereverAnItemWasUnlocked) {
  Pelko::Runtime::ItemUnlocker* unlocker = Pelko::Runtime::ItemUnlocker::current();
  ASSERT_NE(unlocker, nullptr);
  // Searches the live list on each call, so changes made later in the test are seen.
  const auto listed = [unlocker](const std::string& id) {
    return std::find(unlocker->unlockedItems.begin(), unlocker->unlockedItems.end(), id) !=
           unlocker->unlockedItems.end();
  };
  EXPECT_EQ(unlocker->allItemNames.size(), 38u);
  for (const std::string& id : data->GetAllUnlockedItems()) EXPECT_TRUE(listed(id)) << id;
  ASSERT_FALSE(listed("Pretzel"));
  data->AddItemsToUnlockedItems("Pretzel");  // as a chest unlocks
  // An item added straight to the record reaches the list within a frame, whereas Unlock below
  // updates it without one.
  game.sim().Frames(1);
  EXPECT_TRUE(listed("Pretzel"));
  ASSERT_TRUE(Pelko::Runtime::ItemUnlocker::Unlock("Honey Jar", 0));
  EXPECT_TRUE(listed("Honey Jar")) << "at once";
}

class FlyingCoins : public MarketFixture {
 protected:
  Pelko::UI::Generate2dCollectableItem& Spawner() {
    return *engine::FindGameObject("MoneyCollect")->GetComponent<Pelko::UI::Generate2dCollectableItem>();
  }
  // Coins in flight are children of the spawner and leave it when they land, so the child count is
  // the number in the air.
  size_t Coins() { return Spawner().transform().childCount(); }
};

TEST_F(FlyingCoins, ThirtyCoinsStartOverTwoPointNineSeconds) {
  Pelko::UI::Generate2dCollectableItem& spawner = Spawner();
  spawner.moveDuration = 10;  // none lands while they are counted
  spawner.GenerateItems(30);
  game.sim().Frames(1);
  EXPECT_EQ(Coins(), 1u);
  // Thirty coins have 29 gaps of 0.1 seconds. By 2.85 seconds those due from 0 to 2.8 are out,
  // which makes 29; the last starts at 2.9.
  game.sim().Seconds(2.85);
  EXPECT_EQ(Coins(), 29u);
  game.sim().Seconds(0.1);
  EXPECT_EQ(Coins(), 30u);
  game.sim().Seconds(1);
  EXPECT_EQ(Coins(), 30u);
}

TEST_F(FlyingCoins, TheMoneyCounterSendsOneCoinPerGoldUpToThirtyAndTheyLandOnIt) {
  auto* money = menus->GetPanel<Pelko::UI::MoneyHolderPanel>();
  Spawner().moveDuration = 4;  // all of them are out before the first lands
  // The number of coins is the gold added, held between 1 and 30: 0 still sends one and 250 sends
  // 30. The last coin starts by 2.9 seconds and flies for 4, so the 8.1 seconds waited per case
  // see them all land.
  for (const auto& [added, coins] : std::vector<std::pair<int, size_t>>{{0, 1}, {7, 7}, {250, 30}}) {
    money->AddMoneyUI(0, added);
    game.sim().Seconds(3.1);
    EXPECT_EQ(Coins(), coins) << added;
    game.sim().Seconds(5);
    EXPECT_EQ(Coins(), 0u) << "every coin is gone once it reached the counter: " << added;
  }
  // The three cases land 1 + 7 + 30 = 38 coins.
  EXPECT_GE(Played(HapticPreset::LightImpact), 38u) << "each landing coin taps";
}

}  // namespace market_panels_parts
}  // namespace game_test
