#pragma once

#include "engine/assets/method_table.h"
#include "engine/core/callback_list.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/market/market_place_seam.h"
#include "framework/ui/ui_panel.h"

namespace Pelko::UI {

// The market: the shelves filmed live, swiped sideways by the market place, with a random item of
// the current shelf for its price or for a rewarded ad.
class MarketPanel : public UIPanel {
 public:
  static constexpr const char* kRewardedPlacement = "MarketPlace_RW";
  static constexpr float kBadgeSeconds = 0.3f;
  static constexpr float kBadgeShownSeconds = 1.5f;
  static constexpr float kRefusedShakeSeconds = 0.4f;
  static constexpr float kRefusedShakeDistance = 24.0f;

  static inline engine::CallbackList<> OnLeftArrowPressed;
  static inline engine::CallbackList<> OnRightArrowPressed;

  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);

  void Update() override;
  void Open() override;
  void Close() override;
  void LeftArrowPressed();
  void RightArrowPressed();
  void ClosePanel();
  void RewardedItemUnlock();
  void BuyItemRandom();
  void MoneyTextUpdate();
  void UpdateUnlockRandomMoneyText(int amount);
  // The shelf the market shows now, of count: the arrows lead to its neighbours.
  void ShowShelf(int index, int count);
  // The price line of the current shelf: hidden once the shelf is full.
  void ShowUnlockPrice(bool shown);
  // The gold buys an item of the current shelf now.
  bool CanBuy() const;

  engine::Ref<engine::Text> marketMoneyText;
  engine::Ref<engine::Text> unlockText;
  engine::Ref<engine::GameObject> leftArrow;
  engine::Ref<engine::GameObject> rightArrow;
  engine::Ref<engine::GameObject> unlockTextHolder;
  engine::Ref<engine::GameObject> unlockRandomRewarded;
  engine::Ref<engine::GameObject> unlockRandomMoney;
  engine::Ref<engine::GameObject> tutorial_hand;
  int shelfIndex = 0;
  int rewardedMoneyAmount = 500;
  // Buy wears buyColor while the gold buys an item of the current shelf, cannotBuyColor otherwise.
  engine::Ref<engine::Image> buyButtonImage;
  engine::Color buyColor = engine::Color::White();
  engine::Color cannotBuyColor = engine::Color::White();
  // Pops above Buy when a press is refused for want of gold.
  engine::Ref<engine::GameObject> notEnoughGold;

 private:
  // Runs the unlock and, when it unlocked an item, pops the badge above its button.
  void UnlockAndPop(const engine::Ref<engine::GameObject>& badge,
                    void (Pelko::Runtime::IMarketPlace::*unlock)());
  void PopBadge(const engine::Ref<engine::GameObject>& badge);
  // A press the gold cannot pay: the failure haptic, the price shakes and the badge says why.
  void RefuseBuy();

  // One rewarded item per ad, however often the button is pressed while it runs.
  bool rewardedAdRunning_ = false;
};

}  // namespace Pelko::UI
