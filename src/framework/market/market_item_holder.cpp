#include "framework/market/market_item_holder.h"

#include "engine/assets/field_visitor.h"
#include "engine/tween/tweens.h"
#include "framework/market/item_unlocker.h"
#include "framework/market/market_place_seam.h"
#include "framework/market/market_shelf.h"
#include "framework/ui/in_game_panel.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/money_holder_panel.h"

namespace Pelko::Runtime {

void MarketItemHolder::Reflect(engine::FieldVisitor& v) {
  v.Field("plusSign", plusSign);
  v.Field("item", item);
  v.Field("boxCollider", boxCollider);
  engine::ReflectCurve(v, "curve", curve);
  v.Field("unlocked", unlocked);
}

// A slot the market place showed before this first frame keeps its item.
void MarketItemHolder::Start() {
  if (unlocked) return;
  if (item) item->SetActive(false);
  if (boxCollider) boxCollider->SetEnabled(false);
}

MarketShelf* MarketItemHolder::shelf() const { return GetComponentInParent<MarketShelf>(); }

void MarketItemHolder::ShowItem() {
  if (boxCollider) boxCollider->SetEnabled(false);
  if (plusSign) plusSign->SetActive(false);
  unlocked = true;
  if (!item) return;
  item->SetActive(true);
  engine::Transform& t = item->transform();
  // A pop still running ends at full size first, so the new one grows back to it.
  engine::Tweens::KillTarget(t, true);
  engine::Tween grow = engine::Tweens::Scale(t, 0.0f, kShowSeconds).From();
  if (!curve.empty()) grow.SetEase(curve);
}

void MarketItemHolder::UnlockItem(bool hasCost) {
  if (unlocked || !item) return;
  MarketShelf* parent = shelf();
  const int cost = hasCost && parent ? parent->shelfItemCost : 0;
  const std::string id = ItemUnlocker::ItemId(item->name());
  if (!ItemUnlocker::Unlock(id, cost)) return;
  Pelko::UI::MenuManager* menus = Pelko::UI::MenuManager::Instance();
  if (cost > 0)
    if (auto* money = menus ? menus->GetPanel<Pelko::UI::MoneyHolderPanel>() : nullptr)
      money->RemoveMoneyUI(cost);
  if (auto* hud = menus ? menus->GetPanel<Pelko::UI::InGamePanel>() : nullptr)
    if (hud->newItemIndicator) hud->newItemIndicator->SetActive(true);
  if (IMarketPlace* market = IMarketPlace::Current()) market->RemoveLockedItem(id);
  ShowItem();
  // The next slot of this shelf costs double from now on.
  if (parent) parent->CalculateNextCost();
}

}  // namespace Pelko::Runtime
