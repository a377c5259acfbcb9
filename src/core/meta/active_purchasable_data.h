#pragma once

#include <vector>

namespace metastore {

// The remaining prices of the store's fields that can be bought now, shared by the store scene
// and the in-game panel; the lowest survives a restart in the settings store.
class ActivePurchasableData {
 public:
  static constexpr const char* SaveKey = "ActivePurchasableDataLastMin";

  // The one instance, living as long as the app.
  static ActivePurchasableData& Instance();

  void ResetData();
  // Stores the lowest price, or -1 when there is none.
  void Save();
  // True when any known price is at most gold; after a restart the stored lowest is known.
  bool HasPurchasable(int gold);

  std::vector<int> prices;
};

}  // namespace metastore
