#pragma once

#include <array>
#include <vector>

#include "engine/assets/method_table.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_panel.h"

namespace Pelko::UI {

// Three market items on offer after a win: two for gold, the best deal free for a rewarded ad.
class ItemOfferPanel : public UIPanel {
 public:
  static constexpr int kOffers = 3;
  static constexpr int kBestDeal = 2;
  static constexpr const char* kBestDealPlacement = "ItemOffer_BestDeal";
  static constexpr const char* kRewardSound = "Reward";

  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);

  void Open() override;
  void Close() override;
  // Keeps the drawn items and their first two prices.
  void SetOfferPanel(const std::vector<engine::Ref<engine::GameObject>>& items,
                     const std::vector<int>& costs);
  void OfferOneButtonPressed() { Offer(0); }
  void OfferTwoButtonPressed() { Offer(1); }
  void BestDealButtonPressed();
  void CloseMe();

  int cost(int k) const { return _costs[static_cast<size_t>(k)]; }

  engine::Ref<engine::Text> offer1_money_text;
  engine::Ref<engine::Text> offer2_money_text;
  engine::Ref<engine::Text> removedMoneyText;
  engine::Ref<engine::GameObject> removedMoneyHolder;
  engine::Ref<engine::GameObject> offer1;
  engine::Ref<engine::GameObject> offer2;
  engine::Ref<engine::GameObject> bestOffer;
  engine::Ref<engine::GameObject> offer_button_1;
  engine::Ref<engine::GameObject> offer_button_2;
  engine::Ref<engine::GameObject> offer_button_3;
  engine::Ref<engine::GameObject> purchased_1;
  engine::Ref<engine::GameObject> purchased_2;
  engine::Ref<engine::GameObject> purchased_3;
  std::vector<engine::Ref<engine::GameObject>> offerItems;

 private:
  // Offer k (kBestDeal for the best deal): pays, unlocks and marks it purchased.
  void Offer(int k);
  const engine::Ref<engine::GameObject>& Card(int k) const;
  const engine::Ref<engine::GameObject>& Button(int k) const;
  const engine::Ref<engine::GameObject>& Purchased(int k) const;

  std::array<int, kOffers> _costs{};
  // An offer is paid once, however quickly its button is pressed again; the best deal's ad runs once.
  std::array<bool, kOffers> taken_{};
  bool bestDealAdRunning_ = false;
};

}  // namespace Pelko::UI
