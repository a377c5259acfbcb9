/*
 * Finds a reward pool by id and narrows it to what the player can still win. The one-argument
 * lookup works out the locked market items from the unlocked ones and passes them to the
 * two-argument lookup, which filters. Results are copies, so changing one leaves the loaded table
 * alone.
 */
#include "core/reward_pools.h"

#include <algorithm>

#include "core/all_market_items_name.h"
#include "core/data_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/resources.h"
#include "engine/platform/log.h"

namespace Pelko::Data {

void RewardPool::Reflect(engine::FieldVisitor& v) {
  v.Field("poolID", poolID);
  v.Field("weight", weight);
  v.Field("IDs", IDs);
}

void RewardPools::Reflect(engine::FieldVisitor& v) { v.Field("rewardPools", rewardPools); }

std::optional<RewardPool> RewardPools::GetPoolByID(const std::string& id,
                                                   const std::vector<std::string>& lockedItems) const {
  engine::Log::Info("RewardPools: " + id);
  const auto found = std::find_if(rewardPools.begin(), rewardPools.end(),
                                  [&](const RewardPool& pool) { return pool.poolID == id; });
  if (found == rewardPools.end()) {
    engine::Log::Warn("RewardPools: no pool with id \"" + id + "\"");
    return std::nullopt;
  }
  // Must come before the filter, which would drop every entry that is not a locked item.
  if (id == kCurrencyPoolID) return *found;
  engine::Log::Info("RewardPools: " + std::to_string(lockedItems.size()) + " locked items");
  // With IDs A, B, C and locked items C, A the result holds A, C. When nothing matches, the pool
  // is empty but not nullopt, so callers have to check for both.
  RewardPool stillLocked{"", 1, {}};
  for (const std::string& item : found->IDs)
    if (std::find(lockedItems.begin(), lockedItems.end(), item) != lockedItems.end()) stillLocked.IDs.push_back(item);
  return stillLocked;
}

std::optional<RewardPool> RewardPools::GetPoolByID(const std::string& id) const {
  std::vector<std::string> locked;
  auto items = engine::Resources::Load<AllMarketItemsName>(AllMarketItemsName::kResourcePath);
  if (items) {
    const Runtime::DataManager* data = Runtime::DataManager::Instance();
    // Without a data manager nothing counts as unlocked.
    locked = (*items)->GetLockedNames(data ? data->playerData.unlockedItems : std::vector<std::string>{});
  }
  return GetPoolByID(id, locked);
}

}  // namespace Pelko::Data
