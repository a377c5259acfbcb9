/*
 * Checks the small values the meta game keeps in the settings store: the lowest price on offer and
 * whether the first entrance was shown. ActivePurchasableData outlives a run, so the tests clear
 * its price list by hand to imitate a new process.
 */
#include <gtest/gtest.h>

#include "core/meta/active_purchasable_data.h"
#include "core/meta/meta_save_system.h"
#include "core_fixture.h"
#include "engine/storage/settings_store.h"

namespace core_test {
namespace {

using metastore::ActivePurchasableData;
using metastore::MetaSaveSystem;

class MetaSeamsTest : public CoreFixture {
 protected:
  ~MetaSeamsTest() override { ActivePurchasableData::Instance().prices.clear(); }
};

TEST_F(MetaSeamsTest, LowestPriceSurvivesARestartAndAnswersWhetherGoldBuysAField) {
  const struct {
    int stored;
    int gold;
    bool buys;
  } cases[] = {{40, 50, true}, {60, 50, false}, {50, 50, true}, {-1, 1000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    ActivePurchasableData& data = ActivePurchasableData::Instance();
    // The lower price stands second, so saving merely the first would fail: {70, 40} with 50 gold
    // must buy. An equal price buys too. The empty list has to overwrite the 50 left by the case
    // before, or 1000 gold would buy.
    data.prices = c.stored < 0 ? std::vector<int>{} : std::vector<int>{c.stored + 30, c.stored};
    data.Save();
    engine::SettingsStore::Instance().Save();
    data.prices.clear();  // a new process knows only the stored lowest
    Restart();
    EXPECT_EQ(data.HasPurchasable(c.gold), c.buys);
  }
}

TEST_F(MetaSeamsTest, ResetForgetsEveryPrice) {
  ActivePurchasableData& data = ActivePurchasableData::Instance();
  data.prices = {10};
  // Saved first, so the -1 below can only come from the reset.
  data.Save();
  data.ResetData();
  EXPECT_FALSE(data.HasPurchasable(100));
  EXPECT_EQ(engine::SettingsStore::Instance().GetInt(ActivePurchasableData::SaveKey), -1);
}

TEST_F(MetaSeamsTest, FirstEntranceIsRememberedOnceShown) {
  EXPECT_FALSE(MetaSaveSystem::IsFirstEntranceTutorialShowed());
  MetaSaveSystem::SetFirstEntranceTutorialShowed();
  EXPECT_TRUE(MetaSaveSystem::IsFirstEntranceTutorialShowed());
  EXPECT_EQ(engine::SettingsStore::Instance().GetInt("meta_firstEntrance"), 1);
}

}  // namespace
}  // namespace core_test
