#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Pelko::Runtime {

// The market items by name: all of them and those the player owns. The checkout and shop read
// unlockedItems; every way of unlocking an item goes through Unlock.
class ItemUnlocker : public engine::Component {
 public:
  static ItemUnlocker* current() { return current_.get(); }

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  // Items unlocked elsewhere (chests, the jackpot) join the list the frame after.
  void Update() override;

  // Takes price gold (0: free) and adds the item in one write of the record, so an item paid for
  // is kept by a player who quits right after. False when the record is not there.
  static bool Unlock(const std::string& id, int price);
  // What the player owns: the unlocker's list, or the record's while the unlocker has not read it
  // yet (it does at its Start, after the first level of a run is built).
  static std::vector<std::string> OwnedItems();
  // An item object's id: its name up to the first "(" (copies are named "<name>(Clone)").
  static std::string ItemId(const std::string& objectName);

  std::vector<std::string> allItemNames;
  std::vector<std::string> unlockedItems;

 private:
  void Append(const std::string& id);
  void MergeRecord();

  size_t mergedCount_ = 0;  // record entries already merged

  static inline engine::Ref<ItemUnlocker> current_;
};

}  // namespace Pelko::Runtime
