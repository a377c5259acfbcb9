#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "framework/market/market_item_holder.h"

namespace Pelko::Runtime {

// A shelf of the market: its slots and the price of its next one, which doubles with every
// slot unlocked.
class MarketShelf : public engine::Component {
 public:
  static constexpr int kFirstSlotCost = 25;

  void Reflect(engine::FieldVisitor& v) override;

  // shelfItemCost = 25 x 2^(unlocked slots); the market panel shows it, or hides the price line
  // when every slot is unlocked.
  void CalculateNextCost();
  int UnlockedCount() const;

  std::vector<engine::Ref<MarketItemHolder>> marketItemHolders;
  int shelfItemCost = kFirstSlotCost;
};

}  // namespace Pelko::Runtime
