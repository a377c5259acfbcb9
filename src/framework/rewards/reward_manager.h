#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/all_market_items_name.h"
#include "core/products_list.h"
#include "core/reward_pools.h"
#include "core/singleton.h"

namespace Pelko::Runtime {

// Draws rewards from the reward pools and products, knows which market items are still locked,
// and holds the rewards of the current chest round.
class RewardManager : public Singleton<RewardManager> {
 public:
  static constexpr int kKeysPerSet = 3;
  static constexpr int kInstantOfferChests = 3;
  // One in this many instant offers has its item in the first chest.
  static constexpr int kInstantOfferFirstItemOdds = 10;
  static constexpr size_t kMoneyIdPrefixLength = 5;
  static constexpr const char* kRewardSound = "Reward";

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  std::optional<Pelko::Data::Product> GetRewardFromAPool(const std::string& poolID);
  std::optional<Pelko::Data::Product> GetRewardFromARandomPool();
  std::optional<Pelko::Data::RewardPool> GetRandomPool();

  void SetMultipleChestRewardPool();
  void SetInstantOfferRewardPool();
  // The reward of the next chest, paid or unlocked; nothing once the round's rewards are spent.
  std::optional<Pelko::Data::Product> OpenOneFromMultipleChests();

  bool CheckAllItemsUnlocked() const;
  static std::vector<std::string> GetExcludedItemsList(const std::vector<std::string>& all,
                                                       const std::vector<std::string>& unlocked);
  // Unlocks one random locked item (written to the record at once) and returns its id; empty,
  // changing nothing, when every item is unlocked.
  std::string UnlockItem();
  static std::string GetUnlockItemId(const std::vector<std::string>& list);

  // The amount of a money product: its id past the prefix; nothing when that is not a number.
  static std::optional<int> MoneyAmount(const Pelko::Data::Product& product);
  // A round's item can be missing when every item is unlocked; money comes in its place.
  bool HasBestReward() const { return !bestReward.ID.empty(); }
  // The market items still locked, in list order.
  std::vector<std::string> LockedItems() const;

  std::shared_ptr<const Pelko::Data::ProductsList> productsList;
  std::shared_ptr<const Pelko::Data::RewardPools> _rewardPools;
  std::shared_ptr<const Pelko::Data::AllMarketItemsName> allMarketItems;
  Pelko::Data::Product bestReward;
  std::string poolIdForItems;
  std::string poolIdForConsumables;
  int ownedKey = kKeysPerSet;
  int numberOfChestForMultipleChests = 9;
  int maxItemNumberInMultipleChests = 1;
  int multipleChestOpenedCount = 0;
  std::vector<Pelko::Data::Product> multipleChestRewardPool;
  int weightTotal = 0;
  int numberOfItems = 0;
  int numberOfAttemptsForItem = 0;
  std::vector<std::string> allMarketItemsIds;

 private:
  // The round's rewards with the item at opening itemAt; money instead when no item is left.
  void FillRound(int chests, int itemAt);
  std::optional<Pelko::Data::Product> Draw(const std::vector<const Pelko::Data::Product*>& candidates);
  void PayMoney(const Pelko::Data::Product& reward);
  void GiveItem(const Pelko::Data::Product& reward);
  void DebugKeys();
};

}  // namespace Pelko::Runtime
