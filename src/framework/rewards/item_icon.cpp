/*
 * Picks a sprite name for a product: its own picture if one exists, otherwise a coin for money ids
 * and a gift for the rest.
 */
#include "framework/rewards/item_icon.h"

#include "engine/ui/sprite.h"
#include "framework/rewards/reward_manager.h"

namespace Pelko::Runtime {

std::string ItemIcon(const std::string& productId) {
  const std::string own = "items/" + productId;
  if (engine::Sprites::Get(own)) return own;
  return RewardManager::MoneyAmount(Pelko::Data::Product{productId, {}, {}, 0}) ? "coin" : "gift";
}

}  // namespace Pelko::Runtime
