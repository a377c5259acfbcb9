/*
 * Keeps the scene's list of owned items in step with the saved record, and unlocks items for gold
 * or for free. Awake publishes the component as the current one, Start merges the record into the
 * list, and Update merges again when the record's size changes. Unlock works on the record first
 * and on the live list second, so it needs a DataManager but no unlocker in the scene. Merging
 * only adds: an id that leaves the record stays in the list.
 */
#include "framework/market/item_unlocker.h"

#include <algorithm>
#include <string>

#include "core/all_market_items_name.h"
#include "core/data_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/resources.h"
#include "engine/platform/log.h"

namespace Pelko::Runtime {

void ItemUnlocker::Reflect(engine::FieldVisitor& v) {
  v.Field("allItemNames", allItemNames);
  v.Field("unlockedItems", unlockedItems);
}

void ItemUnlocker::Awake() {
  current_ = this;
  // A list already filled, for instance through Reflect, wins over the resource.
  if (!allItemNames.empty()) return;
  if (auto all = engine::Resources::Load<Pelko::Data::AllMarketItemsName>(
          Pelko::Data::AllMarketItemsName::kResourcePath))
    allItemNames = (*all)->GetNames();
}

// The record is read by now; the scene's list gains what the player owns.
void ItemUnlocker::Start() { MergeRecord(); }

void ItemUnlocker::Update() {
  DataManager* data = DataManager::Instance();
  // Only the sizes are compared, so a merge runs when the count differs from the last one merged;
  // ids already listed are skipped by Append.
  if (data && data->GetAllUnlockedItems().size() != mergedCount_) MergeRecord();
}

void ItemUnlocker::MergeRecord() {
  DataManager* data = DataManager::Instance();
  if (!data) return;
  for (const std::string& id : data->GetAllUnlockedItems()) Append(id);
  mergedCount_ = data->GetAllUnlockedItems().size();
}

void ItemUnlocker::Append(const std::string& id) {
  if (std::find(unlockedItems.begin(), unlockedItems.end(), id) == unlockedItems.end())
    unlockedItems.push_back(id);
}

bool ItemUnlocker::Unlock(const std::string& id, int price) {
  DataManager* data = DataManager::Instance();
  if (!data) {
    engine::Log::Error("ItemUnlocker: no DataManager to keep " + id);
    return false;
  }
  // Passing false leaves the write to the save below, so the gold and the item go out together.
  if (price > 0) data->SetGold(data->GetGold() - price, false);
  const auto& owned = data->GetAllUnlockedItems();
  const bool known = std::find(owned.begin(), owned.end(), id) != owned.end();
  // Adding writes the whole record, gold included; an item already owned still needs the gold saved.
  if (known)
    data->SaveData();
  else
    data->AddItemsToUnlockedItems(id);
  if (ItemUnlocker* unlocker = current()) unlocker->Append(id);
  engine::Log::Info("ItemUnlocker: " + id + " kept for " + std::to_string(std::max(price, 0)) + " gold");
  return true;
}

std::vector<std::string> ItemUnlocker::OwnedItems() {
  if (const ItemUnlocker* unlocker = current(); unlocker && !unlocker->unlockedItems.empty())
    return unlocker->unlockedItems;
  DataManager* data = DataManager::Instance();
  return data ? data->GetAllUnlockedItems() : std::vector<std::string>{};
}

std::string ItemUnlocker::ItemId(const std::string& objectName) {
  // Without a "(" find returns npos and substr keeps the whole name, so "Lamp" and "Lamp(Clone)"
  // both give "Lamp".
  return objectName.substr(0, objectName.find('('));
}

}  // namespace Pelko::Runtime
