/*
 * Works out a shelf's next price from its unlocked slots and hands it to the market panel. The
 * price is stored before the panel is looked up, so it is right even while no panel exists.
 */
#include "framework/market/market_shelf.h"

#include "engine/assets/field_visitor.h"
#include "framework/ui/market_panel.h"
#include "framework/ui/menu_manager.h"

namespace Pelko::Runtime {

void MarketShelf::Reflect(engine::FieldVisitor& v) {
  v.Field("marketItemHolders", marketItemHolders);
  v.Field("shelfItemCost", shelfItemCost);
}

int MarketShelf::UnlockedCount() const {
  int unlocked = 0;
  for (const auto& slot : marketItemHolders)
    if (slot && slot->unlocked) ++unlocked;
  return unlocked;
}

void MarketShelf::CalculateNextCost() {
  const int unlocked = UnlockedCount();
  // Each unlocked slot shifts the price by one bit: none gives 25, one gives 50, three give 200.
  shelfItemCost = kFirstSlotCost << unlocked;
  Pelko::UI::MenuManager* menus = Pelko::UI::MenuManager::Instance();
  Pelko::UI::MarketPanel* panel = menus ? menus->GetPanel<Pelko::UI::MarketPanel>() : nullptr;
  if (!panel) return;
  // A shelf with slots left shows its price again after a full one hid it.
  panel->ShowUnlockPrice(unlocked < static_cast<int>(marketItemHolders.size()));
  panel->UpdateUnlockRandomMoneyText(shelfItemCost);
}

}  // namespace Pelko::Runtime
