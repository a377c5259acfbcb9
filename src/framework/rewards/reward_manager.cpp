/*
 * Decides what chests hold and hands it out. Awake loads the products, pools and item names, and
 * Start copies the names. A multiple-chest or instant-offer round is drawn in full beforehand by
 * FillRound, then opened one reward at a time by OpenOneFromMultipleChests, which is where items
 * are unlocked and gold is paid. UnlockItem is a separate path that draws and unlocks an item in
 * one step. Both paths leave out owned items by way of LockedItems, which compares the full list
 * with the player's record.
 */
#include "framework/rewards/reward_manager.h"

#include <algorithm>
#include <charconv>

#include "core/audio_manager.h"
#include "core/data_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/platform/launch_options.h"
#include "engine/platform/random.h"
#include "framework/rewards/chest_shelf_small.h"
#include "framework/rewards/gold_payout.h"
#include "framework/ui/in_game_panel.h"
#include "framework/ui/instant_offer_panel.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/multiple_chest_panel.h"

namespace Pelko::Runtime {

using Pelko::Data::Product;

namespace reward_parts {

// A config that fails to load becomes an empty one instead of null, so after Awake the other
// methods can use the pointers without a check.
template <class T>
std::shared_ptr<const T> LoadConfig(const char* path) {
  auto loaded = engine::Resources::Load<T>(path);
  return loaded ? *loaded : std::make_shared<const T>();
}

void ShowNewItemIndicator() {
  auto* menus = Pelko::UI::MenuManager::Instance();
  auto* hud = menus ? menus->GetPanel<Pelko::UI::InGamePanel>() : nullptr;
  if (hud && hud->newItemIndicator) hud->newItemIndicator->SetActive(true);
}

std::string TextOf(const Product& product) { return product.ID + " (" + product.displayName + ")"; }

}  // namespace reward_parts

void RewardManager::Reflect(engine::FieldVisitor& v) {
  v.Field("poolIdForItems", poolIdForItems);
  v.Field("poolIdForConsumables", poolIdForConsumables);
  v.Field("ownedKey", ownedKey);
  v.Field("numberOfChestForMultipleChests", numberOfChestForMultipleChests);
  v.Field("maxItemNumberInMultipleChests", maxItemNumberInMultipleChests);
}

void RewardManager::Awake() {
  Singleton::Awake();
  // A duplicate that is not the singleton stops here and loads no configs.
  if (Instance() != this) return;
  productsList =
      reward_parts::LoadConfig<Pelko::Data::ProductsList>(Pelko::Data::ProductsList::kResourcePath);
  _rewardPools = reward_parts::LoadConfig<Pelko::Data::RewardPools>(Pelko::Data::RewardPools::kResourcePath);
  allMarketItems = reward_parts::LoadConfig<Pelko::Data::AllMarketItemsName>(
      Pelko::Data::AllMarketItemsName::kResourcePath);
}

void RewardManager::Start() { allMarketItemsIds = allMarketItems->GetNames(); }

void RewardManager::Update() {
  if (engine::LaunchOptions::Get().debugKeys) DebugKeys();
}

// QA shortcuts.
void RewardManager::DebugKeys() {
  const engine::Input& input = engine::Input::Current();
  if (input.GetKeyDown(engine::KeyCode::Space)) {
    if (auto* menus = Pelko::UI::MenuManager::Instance()) menus->SwitchPanel<Pelko::UI::MultipleChestPanel>();
  } else if (input.GetKeyDown(engine::KeyCode::Z)) {
    if (auto* menus = Pelko::UI::MenuManager::Instance()) menus->OpenPanel<Pelko::UI::InstantOfferPanel>();
  } else if (input.GetKeyDown(engine::KeyCode::X)) {
    if (ChestShelfSmall* shelf = ChestShelfSmall::current()) shelf->SpawnBestItem(bestReward.Object);
  }
}

// Weighted draw: r falls in 0 to total - 1, and the first candidate whose running sum exceeds r
// wins. With weights 3, 0 and 1 the sums are 3, 3 and 4, so r of 0 to 2 picks the first and 3
// picks the last; a weight of 0 can never win. No candidates, or no positive weight, gives
// nothing.
std::optional<Product> RewardManager::Draw(const std::vector<const Product*>& candidates) {
  weightTotal = 0;
  for (const Product* p : candidates) weightTotal += std::max(p->weight, 0);
  if (weightTotal <= 0) return std::nullopt;
  const int r = engine::Random::Range(0, weightTotal);
  int sum = 0;
  for (const Product* p : candidates) {
    // The clamp must match the one used for the total, or a negative weight would shift the sums
    // against r.
    sum += std::max(p->weight, 0);
    if (sum > r) return *p;
  }
  return std::nullopt;
}

std::optional<Product> RewardManager::GetRewardFromAPool(const std::string& poolID) {
  // The locked items are worked out anew for each draw, so an unlock since the last one is taken
  // into account.
  const auto pool = _rewardPools->GetPoolByID(poolID, LockedItems());
  if (!pool) return std::nullopt;
  std::vector<const Product*> candidates;
  for (const std::string& id : pool->IDs) {
    if (const Product* product = productsList->GetProductByID(id))
      candidates.push_back(product);
    else
      Log("no product \"" + id + "\" for pool \"" + poolID + "\"");
  }
  return Draw(candidates);
}

// The same weighted draw as Draw, made over the pools. It reuses weightTotal, which a following
// product draw overwrites.
std::optional<Pelko::Data::RewardPool> RewardManager::GetRandomPool() {
  const auto& pools = _rewardPools->rewardPools;
  weightTotal = 0;
  for (const auto& pool : pools) weightTotal += std::max(pool.weight, 0);
  if (weightTotal <= 0) return std::nullopt;
  const int r = engine::Random::Range(0, weightTotal);
  int sum = 0;
  for (const auto& pool : pools) {
    sum += std::max(pool.weight, 0);
    if (sum > r) return pool;
  }
  return std::nullopt;
}

std::optional<Product> RewardManager::GetRewardFromARandomPool() {
  const auto pool = GetRandomPool();
  return pool ? GetRewardFromAPool(pool->poolID) : std::nullopt;
}

// Draws a whole round and resets its progress. The chest at itemAt tries the item pool first; the
// others draw from the consumables. Nothing is unlocked or paid here, so a round that is filled
// again before it is opened costs the player nothing.
void RewardManager::FillRound(int chests, int itemAt) {
  multipleChestRewardPool.clear();
  multipleChestOpenedCount = 0;
  bestReward = {};
  numberOfAttemptsForItem = itemAt;
  for (int i = 0; i < chests; ++i) {
    std::optional<Product> reward;
    if (i == itemAt) {
      reward = GetRewardFromAPool(poolIdForItems);
      // bestReward is set only by a real item. If the item pool gives nothing, the chest falls
      // back to a consumable and bestReward stays empty.
      if (reward) bestReward = *reward;
    }
    if (!reward) reward = GetRewardFromAPool(poolIdForConsumables);
    if (!reward) {
      Log("no reward for chest " + std::to_string(i) + " of pool \"" + poolIdForConsumables + "\"");
      continue;
    }
    multipleChestRewardPool.push_back(*reward);
  }
}

void RewardManager::SetMultipleChestRewardPool() {
  numberOfItems = engine::Random::Range(1, std::max(maxItemNumberInMultipleChests, 1) + 1);
  // Never the first chest: the keys of the levels always win some money first.
  const int itemAt = engine::Random::Range(1, std::max(numberOfChestForMultipleChests - 1, 1) + 1);
  FillRound(numberOfChestForMultipleChests, itemAt);
}

void RewardManager::SetInstantOfferRewardPool() {
  // One round in kInstantOfferFirstItemOdds has the item in the first chest; otherwise it is in
  // one of the later ones.
  const bool first = engine::Random::Range(0, kInstantOfferFirstItemOdds) == 0;
  FillRound(kInstantOfferChests, first ? 0 : engine::Random::Range(1, kInstantOfferChests));
}

// Rewards come out in the order they were drawn: the opened count is the index, so which chest the
// player picks does not change what is won. Once the round is used up it returns nothing and
// spends no key.
std::optional<Product> RewardManager::OpenOneFromMultipleChests() {
  if (multipleChestOpenedCount < 0 ||
      multipleChestOpenedCount >= static_cast<int>(multipleChestRewardPool.size())) {
    Log("no chest left to open (opened " + std::to_string(multipleChestOpenedCount) + ")");
    return std::nullopt;
  }
  const Product reward = multipleChestRewardPool[static_cast<size_t>(multipleChestOpenedCount)];
  Log("Reward is " + reward_parts::TextOf(reward));
  Log("Attempt: " + std::to_string(multipleChestOpenedCount));
  // The position alone is not enough, since that chest may hold the money fallback; HasBestReward
  // tells the two apart.
  if (multipleChestOpenedCount == numberOfAttemptsForItem && HasBestReward())
    GiveItem(reward);
  else
    PayMoney(reward);
  // The count moves on only after it has served as both index and item position for this chest.
  ++multipleChestOpenedCount;
  --ownedKey;
  return reward;
}

void RewardManager::GiveItem(const Product& reward) {
  if (DataManager* data = DataManager::Instance()) data->AddItemsToUnlockedItems(reward.ID);
  reward_parts::ShowNewItemIndicator();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(kRewardSound);
}

void RewardManager::PayMoney(const Product& reward) {
  const std::optional<int> amount = MoneyAmount(reward);
  if (!amount) {
    Log("\"" + reward.ID + "\" is no money product; nothing paid");
    return;
  }
  PayGold(*amount);
}

// Reads the amount from the id itself: the first kMoneyIdPrefixLength characters are skipped
// whatever they are, and the rest must be one whole number. A rest of "50" gives 50, while "50a"
// gives nothing because parsing stops before the end. An id no longer than the prefix, or a number
// too large for int, gives nothing too.
std::optional<int> RewardManager::MoneyAmount(const Product& product) {
  if (product.ID.size() <= kMoneyIdPrefixLength) return std::nullopt;
  const char* first = product.ID.data() + kMoneyIdPrefixLength;
  const char* last = product.ID.data() + product.ID.size();
  int amount = 0;
  const auto [end, error] = std::from_chars(first, last, amount);
  if (error != std::errc() || end != last) return std::nullopt;
  return amount;
}

std::vector<std::string> RewardManager::LockedItems() const {
  const DataManager* data = DataManager::Instance();
  const std::vector<std::string> none;
  // Until Start has copied the names, they are taken straight from the loaded config, so a draw
  // made between Awake and Start still sees every item.
  const std::vector<std::string>& all =
      allMarketItemsIds.empty() && allMarketItems ? allMarketItems->GetNames() : allMarketItemsIds;
  return GetExcludedItemsList(all, data ? data->playerData.unlockedItems : none);
}

bool RewardManager::CheckAllItemsUnlocked() const { return LockedItems().empty(); }

// Returns the names of all that are not in unlocked, in their original order: A, B, C with B
// unlocked gives A, C.
std::vector<std::string> RewardManager::GetExcludedItemsList(const std::vector<std::string>& all,
                                                             const std::vector<std::string>& unlocked) {
  std::vector<std::string> excluded;
  for (const std::string& name : all)
    if (std::find(unlocked.begin(), unlocked.end(), name) == unlocked.end()) excluded.push_back(name);
  return excluded;
}

// Unlocks a random locked item, each with the same chance; the product weights play no part here.
// The empty string means that nothing was left to unlock, and ChestController then pays money
// instead.
std::string RewardManager::UnlockItem() {
  const std::vector<std::string> locked = LockedItems();
  if (locked.empty()) {
    Log("every item is unlocked already");
    return {};
  }
  const std::string id = GetUnlockItemId(locked);
  if (DataManager* data = DataManager::Instance()) data->AddItemsToUnlockedItems(id);
  reward_parts::ShowNewItemIndicator();
  return id;
}

std::string RewardManager::GetUnlockItemId(const std::vector<std::string>& list) {
  if (list.empty()) return {};
  // The upper bound is exclusive, so the size itself is never drawn as an index; the empty list
  // has to be turned away first.
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace Pelko::Runtime
