/*
 * Checks the game data that ships with the app and the lookup rules of the classes that hold it.
 * The ConfigTest cases load the real resources through Shipped and compare them with one another,
 * such as pool ids against the product list. The last two cases build small tables by hand, so
 * their results don't shift when the shipped data is edited.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/all_market_items_name.h"
#include "core/config_data.h"
#include "core/data_manager.h"
#include "core/meta/meta_game_config.h"
#include "core/products_list.h"
#include "core/reward_pools.h"
#include "core_fixture.h"
#include "engine/assets/resources.h"
#include "engine/platform/log.h"

namespace core_test {
namespace {

using Pelko::Data::AllMarketItemsName;
using Pelko::Data::ProductsList;
using Pelko::Data::RewardPool;
using Pelko::Data::RewardPools;

// A failed load is recorded as a test failure and an empty T is handed back, so callers can use
// the result without a null check and the rest of the test still runs.
template <class T>
std::shared_ptr<const T> Shipped(const char* path) {
  auto loaded = engine::Resources::Load<T>(path);
  EXPECT_TRUE(loaded) << loaded.error();
  return loaded ? *loaded : std::make_shared<const T>();
}

using ConfigTest = CoreFixture;

TEST_F(ConfigTest, ShippedMarketHoldsTheSeededItemsAndAtLeastAsManyLockedOnes) {
  const auto items = Shipped<AllMarketItemsName>(AllMarketItemsName::kResourcePath);
  const auto names = items->GetNames();
  for (const std::string& seeded : Pelko::Runtime::DataManager::SeededItems())
    EXPECT_NE(std::find(names.begin(), names.end(), seeded), names.end()) << seeded;
  EXPECT_GE(items->GetLockedNames(Pelko::Runtime::DataManager::SeededItems()).size(), 18u);
}

// Every id a pool can hand out must be a product, or the reward would be nothing.
TEST_F(ConfigTest, ShippedPoolsNameOnlyProductsAndHoldTheCurrencyPool) {
  const auto pools = Shipped<RewardPools>(RewardPools::kResourcePath);
  const auto products = Shipped<ProductsList>(ProductsList::kResourcePath);
  bool currency = false;
  for (const RewardPool& pool : pools->rewardPools) {
    // The flag gathers over the whole list, so the currency pool may stand anywhere in it.
    currency |= pool.poolID == RewardPools::kCurrencyPoolID;
    EXPECT_GT(pool.weight, 0) << pool.poolID;
    for (const std::string& id : pool.IDs) EXPECT_NE(products->GetProductByID(id), nullptr) << pool.poolID << ": " << id;
  }
  EXPECT_TRUE(currency);
  const auto names = Shipped<AllMarketItemsName>(AllMarketItemsName::kResourcePath)->GetNames();
  for (const std::string& name : names) EXPECT_NE(products->GetProductByID(name), nullptr) << name;
}

TEST_F(ConfigTest, ShippedSettingsRead) {
  const auto config = Shipped<PelkoSdk::ConfigData>(PelkoSdk::ConfigData::kResourcePath);
  EXPECT_EQ(config->reviewStartLevel, 5);
  const auto meta = Shipped<metastore::MetaGameConfig>(metastore::MetaGameConfig::kResourcePath);
  EXPECT_GT(meta->metaUnlockLevel, 0);
  EXPECT_GT(meta->GetReward(1), 0);
}

// Gold_100 is not in the locked list yet stays, because the currency pool is not filtered. The
// fruit result keeps the pool's order, Lemon before Kiwi, not that of the locked list. It also
// comes back with weight 1 and no id instead of 20 and "fruit", so neither can be read off a
// filtered pool. With nothing locked the pool is present but empty, while an unknown id gives no
// pool at all.
TEST(RewardPoolsTest, CurrencyPoolComesWholeOthersKeepOnlyLockedItemsUnknownIdsNothing) {
  RewardPools pools;
  pools.rewardPools = {{"currency", 50, {"Gold_50", "Gold_100"}}, {"fruit", 20, {"Apple", "Fig", "Lemon", "Kiwi"}}};
  const std::vector<std::string> locked = {"Kiwi", "Lemon", "Gold_50"};
  const auto currency = pools.GetPoolByID("currency", locked);
  ASSERT_TRUE(currency);
  EXPECT_EQ(currency->IDs, (std::vector<std::string>{"Gold_50", "Gold_100"}));
  EXPECT_EQ(currency->weight, 50);
  const auto fruit = pools.GetPoolByID("fruit", locked);
  ASSERT_TRUE(fruit);
  EXPECT_EQ(fruit->IDs, (std::vector<std::string>{"Lemon", "Kiwi"}));
  EXPECT_EQ(fruit->weight, 1);
  EXPECT_EQ(fruit->poolID, "");
  EXPECT_TRUE(pools.GetPoolByID("fruit", {})->IDs.empty());
  engine::LogCapture log;
  EXPECT_FALSE(pools.GetPoolByID("vegetables", locked));
  EXPECT_TRUE(log.Contains("no pool with id \"vegetables\""));
}

// An entry matches when its level is not above the one asked for, and later matches replace
// earlier ones. Level 25 matches all three, and {10, 20} stands last, so the reward is 20 and not
// 30. A list must therefore be in rising order for the highest level to win. Level 0 matches
// nothing and gives 0.
TEST(MetaGameConfigTest, RewardIsTheLastMatchingEntryInListOrder) {
  metastore::MetaGameConfig config;
  config.levelRewards = {{1, 10}, {20, 30}, {10, 20}};
  const std::map<int, int> expected = {{0, 0}, {1, 10}, {9, 10}, {10, 20}, {19, 20}, {25, 20}};
  for (const auto& [level, reward] : expected) EXPECT_EQ(config.GetReward(level), reward) << "level " << level;
}

}  // namespace
}  // namespace core_test
