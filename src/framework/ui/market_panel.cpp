/*
 * Drives the market screen: shelf arrows, the two ways to unlock a random item, and the short
 * badges that report the result. The market place owns the shelves and the locked items, so the
 * panel reads its current shelf to judge a purchase and calls it to unlock. BuyItemRandom and the
 * ad callback of RewardedItemUnlock both go through UnlockAndPop, which detects success from the
 * locked list. Update keeps the buy button's colour in line with the same test that BuyItemRandom
 * uses to refuse.
 */
#include "framework/ui/market_panel.h"

#include <algorithm>
#include <string>

#include "core/ads_helper.h"
#include "core/data_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/tween/tweens.h"
#include "framework/market/market_place_seam.h"
#include "framework/market/market_shelf.h"
#include "framework/market/market_item_holder.h"
#include "framework/ui/haptic.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/money_holder_panel.h"

namespace Pelko::UI {

using Pelko::Runtime::IMarketPlace;

namespace market_panel_parts {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

int ShelfCount() {
  const IMarketPlace* market = IMarketPlace::Current();
  return market ? static_cast<int>(market->marketShelves.size()) : 0;
}

// Follows the market place's currentShelfIndex, not the panel's shelfIndex, which only serves the
// arrows. Gives null without a market place or when the index is out of range.
const Pelko::Runtime::MarketShelf* CurrentShelf() {
  const IMarketPlace* market = IMarketPlace::Current();
  if (!market || market->currentShelfIndex < 0 ||
      market->currentShelfIndex >= static_cast<int>(market->marketShelves.size()))
    return nullptr;
  return market->marketShelves[static_cast<size_t>(market->currentShelfIndex)].get();
}

// A slot counts only if it exists, holds an item and is not unlocked, so empty slots do not make a
// shelf look buyable.
bool HasLockedSlot(const Pelko::Runtime::MarketShelf& shelf) {
  return std::any_of(shelf.marketItemHolders.begin(), shelf.marketItemHolders.end(),
                     [](const auto& slot) { return slot && slot->item && !slot->unlocked; });
}

// The market place takes the price only from more gold than the price.
bool GoldPays(const Pelko::Runtime::MarketShelf& shelf) {
  // At a cost of 100, 100 gold is not enough and 101 is. This must match the market place's own
  // rule, or the button colour and the refusal would disagree with the purchase.
  const Pelko::Runtime::DataManager* data = Pelko::Runtime::DataManager::Instance();
  return data && shelf.shelfItemCost < data->GetGold();
}

}  // namespace market_panel_parts

void MarketPanel::Reflect(engine::FieldVisitor& v) {
  UIPanel::Reflect(v);
  v.Field("marketMoneyText", marketMoneyText);
  v.Field("unlockText", unlockText);
  v.Field("leftArrow", leftArrow);
  v.Field("rightArrow", rightArrow);
  v.Field("unlockTextHolder", unlockTextHolder);
  v.Field("unlockRandomRewarded", unlockRandomRewarded);
  v.Field("unlockRandomMoney", unlockRandomMoney);
  v.Field("tutorial_hand", tutorial_hand);
  v.Field("shelfIndex", shelfIndex);
  v.Field("rewardedMoneyAmount", rewardedMoneyAmount);
  v.Field("buyButtonImage", buyButtonImage);
  v.Field("buyColor", buyColor);
  v.Field("cannotBuyColor", cannotBuyColor);
  v.Field("notEnoughGold", notEnoughGold);
}

void MarketPanel::ReflectMethods(engine::MethodTable& m) {
  m.Add("LeftArrowPressed", &MarketPanel::LeftArrowPressed);
  m.Add("RightArrowPressed", &MarketPanel::RightArrowPressed);
  m.Add("ClosePanel", &MarketPanel::ClosePanel);
  m.Add("RewardedItemUnlock", &MarketPanel::RewardedItemUnlock);
  m.Add("BuyItemRandom", &MarketPanel::BuyItemRandom);
}

void MarketPanel::Update() {
  // Recomputed every frame, so a change of gold, shelf or slots shows without anyone notifying the
  // panel.
  if (buyButtonImage) buyButtonImage->color = CanBuy() ? buyColor : cannotBuyColor;
}

bool MarketPanel::CanBuy() const {
  const Pelko::Runtime::MarketShelf* shelf = market_panel_parts::CurrentShelf();
  return shelf && market_panel_parts::HasLockedSlot(*shelf) && market_panel_parts::GoldPays(*shelf);
}

void MarketPanel::Open() {
  UIPanel::Open();
  if (IMarketPlace* market = IMarketPlace::Current()) {
    market->isOpen = true;
    market->CreateOffer();
    market->CheckUnlockedItems();
  }
  // Runs after the market place calls above, so it shows the gold as they left it.
  MoneyTextUpdate();
  market_panel_parts::Show(tutorial_hand, true);
  // The result badges start hidden; PopBadge shows them when there is something to report.
  market_panel_parts::Show(unlockRandomMoney, false);
  market_panel_parts::Show(unlockRandomRewarded, false);
  market_panel_parts::Show(notEnoughGold, false);
}

void MarketPanel::Close() {
  UIPanel::Close();
  if (IMarketPlace* market = IMarketPlace::Current()) market->isOpen = false;
}

// Steps the arrow state one shelf back, with 0 as the lower end. With 3 shelves, going from 1 to 0
// hides the left arrow and shows the right one.
void MarketPanel::LeftArrowPressed() {
  const int c = market_panel_parts::ShelfCount();
  shelfIndex -= 1;
  if (shelfIndex < 0) {
    shelfIndex = 0;
    market_panel_parts::Show(leftArrow, false);
  } else {
    shelfIndex = std::min(shelfIndex, c);
    if (shelfIndex == 0) market_panel_parts::Show(leftArrow, false);
  }
  if (shelfIndex < c - 1) market_panel_parts::Show(rightArrow, true);
  // Invoked after shelfIndex has changed, so listeners see the new value. It also fires when the
  // index was already 0.
  OnLeftArrowPressed.Invoke();
}

void MarketPanel::RightArrowPressed() {
  const int c = market_panel_parts::ShelfCount();
  shelfIndex = std::clamp(shelfIndex + 1, 0, std::max(c, 0));
  // With 3 shelves, a step from 1 to 2 reaches the last one: 2 + 1 equals 3, so the right arrow
  // goes and the left one shows.
  if (shelfIndex + 1 == c) market_panel_parts::Show(rightArrow, false);
  if (shelfIndex > 0) market_panel_parts::Show(leftArrow, true);
  OnRightArrowPressed.Invoke();
}

void MarketPanel::ClosePanel() {
  if (MenuManager* menus = MenuManager::Instance()) menus->ClosePanel<MarketPanel>();
}

void MarketPanel::RewardedItemUnlock() {
  if (rewardedAdRunning_) return;
  // Blocks further presses until either callback clears it; set before the request, so a callback
  // inside the call is not overridden.
  rewardedAdRunning_ = true;
  engine::Ref<MarketPanel> self(this);
  Pelko::Runtime::AdsHelper::TriggerRewardedAd(
      kRewardedPlacement,
      [self] {
        if (!self) return;
        self->rewardedAdRunning_ = false;
        // Passes the market place method to call, so the ad and the gold purchase share the same
        // success check.
        self->UnlockAndPop(self->unlockRandomRewarded, &IMarketPlace::RewardItem);
      },
      [self] {
        if (self) self->rewardedAdRunning_ = false;
      });
}

void MarketPanel::BuyItemRandom() {
  const Pelko::Runtime::MarketShelf* shelf = market_panel_parts::CurrentShelf();
  // Refuses only when gold is the obstacle. With no current shelf or nothing locked on it, the
  // call goes on to the market place, and no badge appears unless an item is unlocked.
  if (shelf && market_panel_parts::HasLockedSlot(*shelf) && !market_panel_parts::GoldPays(*shelf)) {
    RefuseBuy();
    return;
  }
  UnlockAndPop(unlockRandomMoney, &IMarketPlace::BuyRandomItem);
}

void MarketPanel::RefuseBuy() {
  Haptic(Pelko::Runtime::HapticPreset::Failure);
  // The success badge is hidden first, so it does not stand beside the refusal.
  market_panel_parts::Show(unlockRandomMoney, false);
  PopBadge(notEnoughGold);
  if (!unlockTextHolder) return;
  engine::Transform& t = unlockTextHolder->transform();
  // Ends a shake still in progress before starting the next, so quick presses do not leave two
  // tweens moving the holder.
  engine::Tweens::KillTarget(t, true);
  engine::Tweens::PunchPosition(t, engine::Vector3(kRefusedShakeDistance, 0, 0), kRefusedShakeSeconds);
}

// The unlock methods return nothing, so success is read from the size of lockedItems before and
// after: 5 to 4 pops the badge, 5 to 5 returns silently.
void MarketPanel::UnlockAndPop(const engine::Ref<engine::GameObject>& badge, void (IMarketPlace::*unlock)()) {
  IMarketPlace* market = IMarketPlace::Current();
  if (!market) return;
  const size_t locked = market->lockedItems.size();
  (market->*unlock)();
  if (market->lockedItems.size() >= locked) return;
  market_panel_parts::Show(notEnoughGold, false);
  PopBadge(badge);
}

// Shows a badge, scales it up from zero and hides it again after kBadgeShownSeconds.
void MarketPanel::PopBadge(const engine::Ref<engine::GameObject>& badge) {
  if (!badge) return;
  badge->SetActive(true);
  engine::Transform& t = badge->transform();
  // Ends the previous pop first, so that the new tween does not compete with it over the scale.
  engine::Tweens::KillTarget(t, true);
  // From() makes 0 the starting value, so the badge grows to the scale it has now.
  engine::Tweens::Scale(t, 0.0f, kBadgeSeconds).From().SetEase(engine::Ease::OutBack);
  engine::Tweens::DelayedCall(*this, kBadgeShownSeconds, [badge] {
    if (badge) badge->SetActive(false);
  });
}

// Updates both places that show gold, the panel's own text and the money holder, so they agree.
// Nothing changes without a data manager.
void MarketPanel::MoneyTextUpdate() {
  const Pelko::Runtime::DataManager* data = Pelko::Runtime::DataManager::Instance();
  if (!data) return;
  if (marketMoneyText) marketMoneyText->text = std::to_string(data->GetGold());
  MenuManager* menus = MenuManager::Instance();
  if (MoneyHolderPanel* money = menus ? menus->GetPanel<MoneyHolderPanel>() : nullptr)
    money->MoneyTextUpdate();
}

void MarketPanel::UpdateUnlockRandomMoneyText(int amount) {
  if (unlockText) unlockText->text = std::to_string(amount);
}

// Sets the index and both arrows directly, without invoking the arrow events. With 3 shelves,
// index 0 shows only the right arrow and index 2 only the left; a single shelf shows neither.
void MarketPanel::ShowShelf(int index, int count) {
  shelfIndex = index;
  market_panel_parts::Show(leftArrow, index > 0);
  market_panel_parts::Show(rightArrow, index < count - 1);
}

void MarketPanel::ShowUnlockPrice(bool shown) { market_panel_parts::Show(unlockTextHolder, shown); }

}  // namespace Pelko::UI
