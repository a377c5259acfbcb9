#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace Pelko::Runtime {

class MarketShelf;

// What the offer and market panels ask of the market place. The market place (metastore)
// implements it beside its manager base, so the framework here never sees the store's code.
class IMarketPlace {
 public:
  virtual ~IMarketPlace() = default;

  // The market place of the game scene, while its object lives.
  static IMarketPlace* Current() { return owner_ ? current_ : nullptr; }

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
  // owner: the component that implements this, whose life bounds Current().
  static void SetCurrent(IMarketPlace* marketPlace, const engine::Component* owner) {
    current_ = marketPlace;
    owner_ = owner;
  }

 private:
  static inline IMarketPlace* current_ = nullptr;
  static inline engine::Ref<engine::Component> owner_;
};

}  // namespace Pelko::Runtime
