#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace Pelko::Data {

struct RewardPool {
  std::string poolID;
  int weight = 0;               // chance of the pool against the others
  std::vector<std::string> IDs;  // product ids

  void Reflect(engine::FieldVisitor& v);
};

// The pools rewards are drawn from, read from "Pelko/RewardPools".
struct RewardPools {
  static constexpr const char* kResourcePath = "Pelko/RewardPools";
  // The consumables pool; it is handed out whole, the others only with their still-locked items.
  static constexpr const char* kCurrencyPoolID = "currency";

  std::vector<RewardPool> rewardPools;

  void Reflect(engine::FieldVisitor& v);
  // The currency pool as it is; any other pool as a weight-1 pool of its items that are in
  // lockedItems, in pool order. nullopt (logged) for an unknown id.
  std::optional<RewardPool> GetPoolByID(const std::string& id, const std::vector<std::string>& lockedItems) const;
  // As above with the market items the player has not unlocked yet.
  std::optional<RewardPool> GetPoolByID(const std::string& id) const;
};

}  // namespace Pelko::Data
