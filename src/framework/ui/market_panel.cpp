#include "framework/ui/market_panel.h"

#include <algorithm>
#include <string>

#include "core/ads_helper.h"
#include "core/data_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/tween/tweens.h"
#include "framework/market/market_place_seam.h"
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
}

void MarketPanel::ReflectMethods(engine::MethodTable& m) {
  m.Add("LeftArrowPressed", &MarketPanel::LeftArrowPressed);
  m.Add("RightArrowPressed", &MarketPanel::RightArrowPressed);
  m.Add("ClosePanel", &MarketPanel::ClosePanel);
  m.Add("RewardedItemUnlock", &MarketPanel::RewardedItemUnlock);
  m.Add("BuyItemRandom", &MarketPanel::BuyItemRandom);
}

void MarketPanel::Open() {
  UIPanel::Open();
  if (IMarketPlace* market = IMarketPlace::Current()) {
    market->isOpen = true;
    market->CreateOffer();
    market->CheckUnlockedItems();
  }
  MoneyTextUpdate();
  market_panel_parts::Show(tutorial_hand, true);
  market_panel_parts::Show(unlockRandomMoney, false);
  market_panel_parts::Show(unlockRandomRewarded, false);
}

void MarketPanel::Close() {
  UIPanel::Close();
  if (IMarketPlace* market = IMarketPlace::Current()) market->isOpen = false;
}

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
  OnLeftArrowPressed.Invoke();
}

void MarketPanel::RightArrowPressed() {
  const int c = market_panel_parts::ShelfCount();
  shelfIndex = std::clamp(shelfIndex + 1, 0, std::max(c, 0));
  if (shelfIndex + 1 == c) market_panel_parts::Show(rightArrow, false);
  if (shelfIndex > 0) market_panel_parts::Show(leftArrow, true);
  OnRightArrowPressed.Invoke();
}

void MarketPanel::ClosePanel() {
  if (MenuManager* menus = MenuManager::Instance()) menus->ClosePanel<MarketPanel>();
}

void MarketPanel::RewardedItemUnlock() {
  if (rewardedAdRunning_) return;
  rewardedAdRunning_ = true;
  engine::Ref<MarketPanel> self(this);
  Pelko::Runtime::AdsHelper::TriggerRewardedAd(
      kRewardedPlacement,
      [self] {
        if (!self) return;
        self->rewardedAdRunning_ = false;
        self->UnlockAndPop(self->unlockRandomRewarded, &IMarketPlace::RewardItem);
      },
      [self] {
        if (self) self->rewardedAdRunning_ = false;
      });
}

void MarketPanel::BuyItemRandom() { UnlockAndPop(unlockRandomMoney, &IMarketPlace::BuyRandomItem); }

void MarketPanel::UnlockAndPop(const engine::Ref<engine::GameObject>& badge, void (IMarketPlace::*unlock)()) {
  IMarketPlace* market = IMarketPlace::Current();
  if (!market) return;
  const size_t locked = market->lockedItems.size();
  (market->*unlock)();
  if (market->lockedItems.size() >= locked || !badge) return;
  badge->SetActive(true);
  engine::Transform& t = badge->transform();
  engine::Tweens::KillTarget(t, true);
  engine::Tweens::Scale(t, 0.0f, kBadgeSeconds).From().SetEase(engine::Ease::OutBack);
  engine::Tweens::DelayedCall(*this, kBadgeShownSeconds, [badge] {
    if (badge) badge->SetActive(false);
  });
}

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

void MarketPanel::ShowShelf(int index, int count) {
  shelfIndex = index;
  market_panel_parts::Show(leftArrow, index > 0);
  market_panel_parts::Show(rightArrow, index < count - 1);
}

void MarketPanel::ShowUnlockPrice(bool shown) { market_panel_parts::Show(unlockTextHolder, shown); }

}  // namespace Pelko::UI
