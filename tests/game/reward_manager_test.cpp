/*
 * Checks how RewardManager fills a round of chests, pays it out and unlocks market items. A round
 * is first laid out in multipleChestRewardPool, with numberOfAttemptsForItem as the place of its
 * item and bestReward as the item itself; each opening then takes the next entry and books it in
 * DataManager. The fixture tests compare that shared state with the gold and unlocked items in
 * memory and in the saved file, while the last two tests call static rules that need no session.
 */
#include "framework/rewards/reward_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/data_manager.h"
#include "engine/platform/random.h"
#include "game_support/game_session.h"

namespace game_test {
namespace reward_manager_tests {

using Pelko::Data::Product;
using Pelko::Runtime::DataManager;
using Pelko::Runtime::RewardManager;

// Whatever has no readable amount counts as an item, so a malformed money id would pass for one as
// well.
bool IsItem(const Product& p) { return !RewardManager::MoneyAmount(p).has_value(); }

class Rewards : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    ASSERT_TRUE(game.RunToFirstPlayable());
    rewards = RewardManager::Instance();
    data = DataManager::Instance();
    ASSERT_NE(rewards, nullptr);
    ASSERT_FALSE(rewards->allMarketItemsIds.empty());
  }
  void UnlockAll() {
    for (const std::string& id : rewards->allMarketItemsIds) data->AddItemsToUnlockedItems(id);
  }
  // Reads the file and not the memory of DataManager, so a change that has not been written yet
  // does not show.
  nlohmann::json SavedRecord() const { return nlohmann::json::parse(game.ReadDataFile("playerData.json")); }

  GameSession game;
  RewardManager* rewards = nullptr;
  DataManager* data = nullptr;
};

// Many rounds over many seeds: nine rewards, the one item never first and never twice, money in
// every other chest.
TEST_F(Rewards, ARoundHoldsOneItemNeverInTheFirstChestAndMoneyInTheRest) {
  std::vector<int> itemAt(9, 0);
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    // A fixed seed makes each round repeatable, and the failure messages name it.
    engine::Random::InitState(seed);
    rewards->SetMultipleChestRewardPool();
    ASSERT_EQ(rewards->multipleChestRewardPool.size(), 9u) << "seed " << seed;
    int items = 0;
    for (size_t i = 0; i < rewards->multipleChestRewardPool.size(); ++i) {
      const Product& p = rewards->multipleChestRewardPool[i];
      if (!IsItem(p)) continue;
      ++items;
      ++itemAt[i];
      // The counter is the zero-based place of the item in the pool: 3 means that the fourth chest
      // holds it.
      EXPECT_EQ(static_cast<int>(i), rewards->numberOfAttemptsForItem) << "seed " << seed;
      EXPECT_EQ(p.ID, rewards->bestReward.ID);
    }
    EXPECT_EQ(items, 1) << "seed " << seed;
  }
  EXPECT_EQ(itemAt[0], 0) << "never the first chest";
  // With 300 rounds over eight places, each would get about 37 if they were equally likely, so an
  // empty one points to a place that cannot be reached.
  for (int i = 1; i < 9; ++i) EXPECT_GT(itemAt[static_cast<size_t>(i)], 0) << "chest " << i << " can hold it";
}

TEST_F(Rewards, OpeningTheRoundPaysEachChestOnceAndSavesTheItemAtOnce) {
  data->SetGold(100, true);
  rewards->SetMultipleChestRewardPool();
  int money = 0;
  // The item has no amount and adds 0, so the sum is what the eight money chests should pay.
  for (const Product& p : rewards->multipleChestRewardPool)
    money += RewardManager::MoneyAmount(p).value_or(0);
  const std::string item = rewards->bestReward.ID;
  ASSERT_FALSE(item.empty());
  // One key for each chest. Opening leaves the pool as it was laid out, which is why entry i can
  // still be compared after the call.
  rewards->ownedKey = 9;
  for (int i = 0; i < 9; ++i) {
    const auto opened = rewards->OpenOneFromMultipleChests();
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->ID, rewards->multipleChestRewardPool[static_cast<size_t>(i)].ID);
    if (opened->ID == item) {
      const auto saved = SavedRecord()["unlockedItems"];
      EXPECT_NE(std::find(saved.begin(), saved.end(), item), saved.end()) << "written when it is won";
    }
  }
  EXPECT_EQ(rewards->ownedKey, 0);
  EXPECT_FALSE(rewards->OpenOneFromMultipleChests().has_value()) << "a tenth opening has nothing to give";
  EXPECT_EQ(data->GetGold(), 100 + money) << "the money chests paid once each";
  EXPECT_EQ(SavedRecord()["gold"], 100 + money);
}

// Every item unlocked: a round is money only and pays in all nine chests; the single chest's
// unlock changes nothing.
TEST_F(Rewards, WithEveryItemUnlockedTheRoundIsMoneyAndUnlockingDoesNothing) {
  // With nothing left to unlock, UnlockItem returns an empty id and the round has no best reward,
  // so all nine entries must carry an amount.
  UnlockAll();
  const size_t unlocked = data->GetAllUnlockedItems().size();
  EXPECT_TRUE(rewards->CheckAllItemsUnlocked());
  EXPECT_EQ(rewards->UnlockItem(), "");
  EXPECT_EQ(data->GetAllUnlockedItems().size(), unlocked);

  data->SetGold(0, true);
  rewards->SetMultipleChestRewardPool();
  EXPECT_FALSE(rewards->HasBestReward());
  ASSERT_EQ(rewards->multipleChestRewardPool.size(), 9u);
  int money = 0;
  for (const Product& p : rewards->multipleChestRewardPool) {
    ASSERT_FALSE(IsItem(p)) << p.ID;
    money += *RewardManager::MoneyAmount(p);
  }
  rewards->ownedKey = 9;
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(rewards->OpenOneFromMultipleChests().has_value());
  EXPECT_EQ(data->GetGold(), money);
  EXPECT_EQ(data->GetAllUnlockedItems().size(), unlocked);
}

TEST_F(Rewards, UnlockingTakesOnlyLockedItemsAndSavesEachAtOnce) {
  const std::vector<std::string> all = rewards->allMarketItemsIds;
  // Leaves just the last two ids locked. Writing i + 2 < size avoids size - 2, which would wrap
  // round for an unsigned size below 2.
  for (size_t i = 0; i + 2 < all.size(); ++i) data->AddItemsToUnlockedItems(all[i]);
  const std::string first = rewards->UnlockItem();
  const std::string second = rewards->UnlockItem();
  EXPECT_NE(first, second);
  for (const std::string& id : {first, second}) {
    EXPECT_TRUE(id == all[all.size() - 1] || id == all[all.size() - 2]) << id;
    const auto saved = SavedRecord()["unlockedItems"];
    EXPECT_NE(std::find(saved.begin(), saved.end(), id), saved.end()) << id;
  }
  EXPECT_TRUE(rewards->CheckAllItemsUnlocked());
}

// Three chests with the item first in about one offer in ten, otherwise second or third.
TEST_F(Rewards, TheInstantOfferPutsItsItemFirstInAboutOneOfferInTen) {
  std::vector<int> itemAt(3, 0);
  const int offers = 2000;
  for (int i = 0; i < offers; ++i) {
    // The offer uses the same pool and place fields as the nine-chest round, so laying out one
    // replaces the other.
    rewards->SetInstantOfferRewardPool();
    ASSERT_EQ(rewards->multipleChestRewardPool.size(), 3u);
    ASSERT_TRUE(rewards->HasBestReward());
    ++itemAt[static_cast<size_t>(rewards->numberOfAttemptsForItem)];
    EXPECT_TRUE(
        IsItem(rewards->multipleChestRewardPool[static_cast<size_t>(rewards->numberOfAttemptsForItem)]));
  }
  // Of 2000 offers about 200 should have the item first. The tolerance is 2000 / 30 = 66 in whole
  // numbers, so 134 to 266 pass. Second and third place may differ by up to 200.
  EXPECT_NEAR(itemAt[0], offers / 10, offers / 30);
  EXPECT_NEAR(itemAt[1], itemAt[2], offers / 10);
}

TEST(RewardProducts, AMoneyProductPaysWhatFollowsItsFiveCharacterPrefix) {
  struct Case {
    const char* id;
    std::optional<int> amount;
  };
  // The first five characters are skipped whatever they are: "xyz12250" leaves "250". The rest
  // must be a whole number, so "2x" gives nothing, and neither does the empty rest of "Gold_" or
  // "Apple". An id shorter than five characters has to be handled too.
  const Case cases[] = {{"Gold_250", 250},
                        {"xyz12250", 250},
                        {"Gold_50", 50},
                        {"Gold_", std::nullopt},
                        {"Gold_2x", std::nullopt},
                        {"Apple", std::nullopt},
                        {"Banana Bunch", std::nullopt},
                        {"", std::nullopt}};
  for (const Case& c : cases)
    EXPECT_EQ(RewardManager::MoneyAmount(Product{c.id, "", "", 1}), c.amount) << c.id;
}

TEST(RewardProducts, LockedItemsAreTheListMinusTheUnlockedInListOrder) {
  // The order comes from the first list, not from the unlocked one, and X, which the first list
  // does not hold, is ignored.
  EXPECT_EQ(RewardManager::GetExcludedItemsList({"A", "B", "C", "D"}, {"C", "A", "X"}),
            (std::vector<std::string>{"B", "D"}));
  EXPECT_TRUE(RewardManager::GetExcludedItemsList({"A"}, {"A"}).empty());
  EXPECT_EQ(RewardManager::GetUnlockItemId({}), "");
}

}  // namespace reward_manager_tests
}  // namespace game_test
