/*
 * Runs the market: sorts slot items into shown and locked, draws priced offers from the locked
 * ones, unlocks random items and slides the row of shelves. CheckUnlockedItems fills lockedItems,
 * so it has to run before CreateOffer. While isOpen is set, Update turns on the camera and
 * shelves, applies the swipe, clamps the row and reports the current shelf to the panel. Swipes
 * and the panel's arrows both end in Snap. The slide itself does not compute currentShelfIndex
 * here, yet buying, rewarding and the panel all depend on it.
 */
#include "metastore/market_place.h"

#include <algorithm>
#include <cmath>

#include "core/data_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/input/input.h"
#include "engine/platform/random.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/tweens.h"
#include "framework/market/item_unlocker.h"
#include "framework/ui/item_offer_panel.h"
#include "framework/ui/market_panel.h"
#include "framework/ui/menu_manager.h"

namespace metastore {

using Pelko::Runtime::DataManager;
using Pelko::Runtime::ItemUnlocker;
using Pelko::Runtime::MarketItemHolder;
using Pelko::Runtime::MarketShelf;
using Pelko::UI::MarketPanel;
using Pelko::UI::MenuManager;

namespace market_place_parts {

MarketPanel* Panel() {
  MenuManager* menus = MenuManager::Instance();
  return menus ? menus->GetPanel<MarketPanel>() : nullptr;
}

bool Owned(const std::string& id) {
  DataManager* data = DataManager::Instance();
  // With no DataManager every item counts as locked.
  if (!data) return false;
  const auto& owned = data->GetAllUnlockedItems();
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

}  // namespace market_place_parts

void MarketPlace::Reflect(engine::FieldVisitor& v) {
  v.Field("isOpen", isOpen);
  v.Field("renderCam", renderCam);
  v.Field("shelvesHolder", shelvesHolder);
  v.Field("marketShelves", marketShelves);
  v.Field("offerSpawnPositions", offerSpawnPositions);
  v.Field("currentShelfIndex", currentShelfIndex);
  v.Field("shelfX", shelfX);
}

void MarketPlace::Awake() {
  Singleton::Awake();
  // A duplicate stops here, before it can subscribe to the arrows and snap the shelves as well.
  if (Instance() != this) return;
  SetCurrent(this, this);
  MarketPanel::OnLeftArrowPressed.Add(*this, [this] { SnapToPanelShelf(); });
  MarketPanel::OnRightArrowPressed.Add(*this, [this] { SnapToPanelShelf(); });
}

engine::Routine MarketPlace::WaitInitStep() {
  engine::Ref<MarketPlace> self(this);
  return WaitInit([self] {
    // The reference is tested because the object may be gone by the time the wait ends.
    if (self) self->Init();
  });
}

void MarketPlace::Init() {
  // Camera and shelves start hidden; Update switches them on once isOpen is set.
  if (renderCam) renderCam->SetEnabled(false);
  if (shelvesHolder) shelvesHolder->SetActive(false);
  CheckUnlockedItems();
  if (MarketShelf* shelf = CurrentShelf()) shelf->CalculateNextCost();
  // Set last, so that ready means the locked list and the next cost have been worked out.
  SetStatus(Status::ready);
}

void MarketPlace::CheckUnlockedItems() {
  // Rebuilt from nothing, so a repeated call does not list an item twice.
  lockedItems.clear();
  for (const auto& shelf : marketShelves) {
    if (!shelf) continue;
    for (const auto& slot : shelf->marketItemHolders) {
      if (!slot || !slot->item) continue;
      if (market_place_parts::Owned(ItemUnlocker::ItemId(slot->item->name())))
        slot->ShowItem();
      else
        lockedItems.push_back(slot->item);
    }
  }
}

void MarketPlace::ClearOffer() {
  // offerItems holds the copies made by CreateOffer, so destroying them leaves the shelf originals
  // intact.
  for (const auto& item : offerItems)
    if (item) engine::Destroy(item.get());
  offerItems.clear();
  costs.clear();
}

int MarketPlace::OfferPrice(int gold, int limit) {
  // Also keeps the draw below from getting an empty range when gold is the limit.
  if (gold <= kLowestPrice) return kLowestPrice;
  // Integer division rounds down to a step: with gold 137 and limit 274, a draw of 187 becomes
  // 180. The lowest draw, 50, is already a multiple, so rounding never goes below it.
  return engine::Random::Range(kLowestPrice, limit) / kPriceStep * kPriceStep;
}

// Each opening draws a fresh offer; with fewer locked items than places, it offers what remains.
void MarketPlace::CreateOffer() {
  ClearOffer();
  const DataManager* data = DataManager::Instance();
  const int gold = data ? data->GetGold() : 0;
  // Holds indices into lockedItems. Each drawn index is erased, so one offer cannot show the same
  // entry twice, and lockedItems itself stays unchanged.
  std::vector<size_t> undrawn(lockedItems.size());
  for (size_t i = 0; i < undrawn.size(); ++i) undrawn[i] = i;
  for (size_t i = 0; i < offerSpawnPositions.size() && !undrawn.empty(); ++i) {
    const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(undrawn.size())));
    const engine::Ref<engine::GameObject> original = lockedItems[undrawn[pick]];
    undrawn.erase(undrawn.begin() + static_cast<std::ptrdiff_t>(pick));
    if (!original || !offerSpawnPositions[i]) continue;
    engine::GameObject* copy = engine::Instantiate(*original, offerSpawnPositions[i].get());
    copy->transform().SetLocalPosition(engine::Vector3(0));
    copy->SetActive(true);
    // Only the first two places get a price: the first below the player's gold, the second below
    // twice that, so it may be more than the player has.
    if (i == 0) costs.push_back(OfferPrice(gold, gold));
    if (i == 1) costs.push_back(OfferPrice(gold, 2 * gold));
    offerItems.push_back(copy);
  }
  MenuManager* menus = MenuManager::Instance();
  if (auto* offer = menus ? menus->GetPanel<Pelko::UI::ItemOfferPanel>() : nullptr)
    offer->SetOfferPanel(offerItems, costs);
}

MarketShelf* MarketPlace::CurrentShelf() const {
  // An index outside the list gives nullptr, which callers must expect.
  if (currentShelfIndex < 0 || currentShelfIndex >= static_cast<int>(marketShelves.size())) return nullptr;
  return marketShelves[static_cast<size_t>(currentShelfIndex)].get();
}

MarketItemHolder* MarketPlace::RandomLockedSlot() const {
  const MarketShelf* shelf = CurrentShelf();
  if (!shelf) return nullptr;
  std::vector<MarketItemHolder*> locked;
  for (const auto& slot : shelf->marketItemHolders)
    if (slot && slot->item && !slot->unlocked) locked.push_back(slot.get());
  // Leaves before the draw, which needs at least one candidate to index.
  if (locked.empty()) return nullptr;
  return locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
}

void MarketPlace::RewardItem() {
  // The false marks a free unlock, where BuyRandomItem passes true; a shelf with nothing locked
  // gives no reward.
  if (MarketItemHolder* slot = RandomLockedSlot()) slot->UnlockItem(false);
}

// The slot pays its shelf's price and adds the item in one write of the record.
void MarketPlace::BuyRandomItem() {
  const MarketShelf* shelf = CurrentShelf();
  const DataManager* data = DataManager::Instance();
  if (!shelf || !data || shelf->shelfItemCost >= data->GetGold()) return;
  MarketItemHolder* slot = RandomLockedSlot();
  if (!slot) return;
  slot->UnlockItem(true);
  // Refreshed after the unlock, so the panel shows the gold left after paying.
  if (MarketPanel* panel = market_place_parts::Panel()) panel->MoneyTextUpdate();
}

void MarketPlace::RemoveLockedItem(const std::string& itemName) {
  const auto at = std::find_if(
      lockedItems.begin(), lockedItems.end(),
      [&](const engine::Ref<engine::GameObject>& item) { return item && item->name() == itemName; });
  // Takes out the first item of that name only; an unknown name changes nothing.
  if (at != lockedItems.end()) lockedItems.erase(at);
}

void MarketPlace::Update() {
  if (!isOpen) {
    // Forgets the reported shelf while closed, so the next opening sends it to the panel again
    // even if it is the same one.
    shownShelf_ = -1;
    return;
  }
  if (renderCam && !renderCam->enabled()) renderCam->SetEnabled(true);
  if (shelvesHolder && !shelvesHolder->activeSelf()) shelvesHolder->SetActive(true);
  HandleSwipe();
  if (!shelvesHolder) return;
  engine::Transform& holder = shelvesHolder->transform();
  engine::Vector3 local = holder.localPosition();
  // Comes after the swipe, so a drag past either end is pulled back in the same frame.
  local.x = std::clamp(local.x, kMinShelfX, kMaxShelfX);
  holder.SetLocalPosition(local);
  ShowCurrentShelfOnPanel();
}

float MarketPlace::TouchWorldX(const engine::Vector2& screen) const {
  // Converts pixels to world units at a fixed depth, so drag distances match the shelves' units.
  // Callers must have checked renderCam, as HandleSwipe does.
  return renderCam->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, kTouchDepth)).x;
}

void MarketPlace::HandleSwipe() {
  if (!renderCam || !shelvesHolder) return;
  const engine::Input& input = engine::Input::Current();
  engine::Transform& holder = shelvesHolder->transform();
  const engine::Vector2 touch = input.mousePosition();
  if (input.GetMouseButtonDown(0)) {
    // Set only by a press seen here, so a release whose press came before the market opened moves
    // nothing.
    dragging_ = true;
    firstMousePos = engine::Vector3(touch.x, touch.y, 0);
    firstMouseWorldPos = engine::Vector3(TouchWorldX(touch), 0, 0);
    shelfX = holder.localPosition().x;
    if (MarketPanel* panel = market_place_parts::Panel(); panel && panel->tutorial_hand)
      panel->tutorial_hand->SetActive(false);
  }
  if (!dragging_) return;
  // Moves relative to the press: pressed at 0.5 with the row at -3.38, a finger now at -0.7 puts
  // it at -4.58.
  if (input.GetMouseButton(0))
    holder.SetLocalPosition(engine::Vector3(TouchWorldX(touch) - firstMouseWorldPos.x + shelfX, 0, 0));
  if (input.GetMouseButtonUp(0)) {
    dragging_ = false;
    // A tap (on a button, an arrow) leaves the shelves and any snap they are making alone.
    const float x = holder.localPosition().x;
    if (!isInSnap && x != shelfX) Snap(SnapTarget(x, shelfX));
  }
}

float MarketPlace::SnapTarget(float x, float shelfX) {
  if (x > shelfX) return shelfX + kShelfSpacing;
  // Truncation compares whole units: from -3.38, a release at -3.9 returns to -3.38, while -4.58
  // goes on to -6.76.
  if (std::trunc(x) == std::trunc(shelfX)) return shelfX;
  return shelfX - kShelfSpacing;
}

// The target is kept inside the holder's range, so the snap never pulls against the clamp.
void MarketPlace::Snap(float target) {
  if (!shelvesHolder) return;
  isInSnap = true;
  engine::Ref<MarketPlace> self(this);
  engine::Transform& holder = shelvesHolder->transform();
  // Stops a snap still running, so two tweens do not move the row at once.
  engine::Tweens::KillTarget(holder);
  engine::Tweens::LocalMoveX(holder, std::clamp(target, kMinShelfX, kMaxShelfX), kSnapSeconds)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([self] {
        if (self) self->isInSnap = false;
      });
}

void MarketPlace::SnapToPanelShelf() {
  // Shelf 0 sits at x 0 and later ones further left, so index 2 snaps to -6.76.
  if (const MarketPanel* panel = market_place_parts::Panel())
    Snap(-kShelfSpacing * static_cast<float>(panel->shelfIndex));
}

void MarketPlace::ShowCurrentShelfOnPanel() {
  // Called every frame while open, but the panel hears only of changes.
  if (shownShelf_ == currentShelfIndex) return;
  shownShelf_ = currentShelfIndex;
  if (MarketPanel* panel = market_place_parts::Panel())
    panel->ShowShelf(currentShelfIndex, static_cast<int>(marketShelves.size()));
}

}  // namespace metastore
