/*
 * Answers whether the player can afford anything, from the prices in memory or, when there are
 * none, from the lowest price saved earlier.
 */
#include "core/meta/active_purchasable_data.h"

#include <algorithm>

#include "engine/storage/settings_store.h"

namespace metastore {

ActivePurchasableData& ActivePurchasableData::Instance() {
  static ActivePurchasableData data;
  return data;
}

void ActivePurchasableData::ResetData() {
  prices.clear();
  engine::SettingsStore::Instance().SetInt(SaveKey, -1);
}

void ActivePurchasableData::Save() {
  const int lowest = prices.empty() ? -1 : *std::min_element(prices.begin(), prices.end());
  engine::SettingsStore::Instance().SetInt(SaveKey, lowest);
}

bool ActivePurchasableData::HasPurchasable(int gold) {
  const int stored = engine::SettingsStore::Instance().GetInt(SaveKey, -1);
  // The lowest price alone is enough: if gold does not reach it, it reaches no dearer one either.
  if (prices.empty() && stored != -1) prices.push_back(stored);
  return std::any_of(prices.begin(), prices.end(), [gold](int price) { return price <= gold; });
}

}  // namespace metastore
