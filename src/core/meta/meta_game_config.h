#pragma once

#include <vector>

namespace engine {
class FieldVisitor;
}

namespace metastore {

struct LevelReward {
  int startLevel = 0;
  int moneyReward = 0;

  void Reflect(engine::FieldVisitor& v);
};

// The store's configuration, also read by the game scene: read from "metastore/MetaGameConfig".
struct MetaGameConfig {
  static constexpr const char* kResourcePath = "metastore/MetaGameConfig";

  int shelfgameReward = 500;              // gold for winning the shelf game
  int shelfGameFreePlayCooldownSec = 30;  // wait between two free shelf games
  int interstitialAdCooldownSec = 30;     // time between two interstitial breaks in the store
  int metaUnlockLevel = 7;                // level from which the store button is available
  int firstOpenMinGold = 100;             // gold the player is lifted to on the first entry
  std::vector<LevelReward> levelRewards;  // gold for winning a level, by level

  void Reflect(engine::FieldVisitor& v);
  // The moneyReward of the last entry, in list order, whose startLevel <= level; 0 when none.
  int GetReward(int level) const;
};

}  // namespace metastore
