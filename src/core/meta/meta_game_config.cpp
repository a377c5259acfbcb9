/*
 * Maps the store's configuration to its data keys and looks up the gold for a won level.
 */
#include "core/meta/meta_game_config.h"

#include "engine/assets/field_visitor.h"

namespace metastore {

void LevelReward::Reflect(engine::FieldVisitor& v) {
  v.Field("startLevel", startLevel);
  v.Field("moneyReward", moneyReward);
}

void MetaGameConfig::Reflect(engine::FieldVisitor& v) {
  v.Field("shelfgameReward", shelfgameReward);
  v.Field("shelfGameFreePlayCooldownSec", shelfGameFreePlayCooldownSec);
  v.Field("interstitialAdCooldownSec", interstitialAdCooldownSec);
  v.Field("metaUnlockLevel", metaUnlockLevel);
  v.Field("firstOpenMinGold", firstOpenMinGold);
  v.Field("levelRewards", levelRewards);
}

// The list need not be sorted: the last match in list order wins.
int MetaGameConfig::GetReward(int level) const {
  int reward = 0;
  // With entries (1, 50) and (10, 80), level 12 matches both and gives 80; listed the other way
  // round, it gives 50.
  for (const LevelReward& entry : levelRewards)
    if (entry.startLevel <= level) reward = entry.moneyReward;
  return reward;
}

}  // namespace metastore
