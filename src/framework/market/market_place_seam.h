#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace Pelko::Runtime {

class MarketShelf;

// What the offer and market panels ask of the market place. The market place (metastore)
// implements it, so the framework here never sees the store's code.
class IMarketPlace : public engine::Component {
 public:
  // The market place of the game scene, while it lives.
  static IMarketPlace* Current() { return current_.get(); }

  // Draws the item offer and hands it to the item-offer panel.
  virtual void CreateOffer() = 0;
  // Shows the unlocked slots and lists the locked items again.
  virtual void CheckUnlockedItems() = 0;
  // A random locked item of the current shelf, for free (after the market's rewarded ad).
  virtual void RewardItem() = 0;
  // A random locked item of the current shelf, for the shelf's price.
  virtual void BuyRandomItem() = 0;
  virtual void RemoveLockedItem(const std::string& itemName) = 0;

  bool isOpen = false;  // the market panel is open
  std::vector<engine::Ref<MarketShelf>> marketShelves;
  std::vector<engine::Ref<engine::GameObject>> lockedItems;
  int currentShelfIndex = 0;
  // The current offer, shared with the item-offer panel, which empties both when it closes.
  std::vector<engine::Ref<engine::GameObject>> offerItems;
  std::vector<int> costs;

 protected:
  static void SetCurrent(IMarketPlace* marketPlace) { current_ = marketPlace; }

 private:
  static inline engine::Ref<IMarketPlace> current_;
};

}  // namespace Pelko::Runtime
