/*
 * Sells up to three drawn items, two for gold and one for an ad. Open asks the market place for an
 * offer, and SetOfferPanel stores the items and prices and shows a card for each item. All three
 * buttons end in Offer, which checks, unlocks and then updates the display; the best deal gets
 * there through the ad callback. Close returns the cards to their starting look and destroys the
 * items, so the panel can be opened again.
 */
#include "framework/ui/item_offer_panel.h"

#include <string>

#include "core/ads_helper.h"
#include "core/audio_manager.h"
#include "core/data_manager.h"
#include "engine/assets/field_visitor.h"
#include "framework/market/item_unlocker.h"
#include "framework/market/market_place_seam.h"
#include "framework/ui/haptic.h"
#include "framework/ui/in_game_panel.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/money_holder_panel.h"

namespace Pelko::UI {

using Pelko::Runtime::HapticPreset;
using Pelko::Runtime::IMarketPlace;
using Pelko::Runtime::ItemUnlocker;

namespace item_offer_parts {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace item_offer_parts

void ItemOfferPanel::Reflect(engine::FieldVisitor& v) {
  UIPanel::Reflect(v);
  v.Field("offer1_money_text", offer1_money_text);
  v.Field("offer2_money_text", offer2_money_text);
  v.Field("removedMoneyText", removedMoneyText);
  v.Field("removedMoneyHolder", removedMoneyHolder);
  v.Field("offer1", offer1);
  v.Field("offer2", offer2);
  v.Field("bestOffer", bestOffer);
  v.Field("offer_button_1", offer_button_1);
  v.Field("offer_button_2", offer_button_2);
  v.Field("offer_button_3", offer_button_3);
  v.Field("purchased_1", purchased_1);
  v.Field("purchased_2", purchased_2);
  v.Field("purchased_3", purchased_3);
}

void ItemOfferPanel::ReflectMethods(engine::MethodTable& m) {
  m.Add("OfferOneButtonPressed", &ItemOfferPanel::OfferOneButtonPressed);
  m.Add("OfferTwoButtonPressed", &ItemOfferPanel::OfferTwoButtonPressed);
  m.Add("BestDealButtonPressed", &ItemOfferPanel::BestDealButtonPressed);
  m.Add("CloseMe", &ItemOfferPanel::CloseMe);
}

// Card, Button and Purchased map an offer number to its scene objects: 0 and 1 are the gold
// offers, and any other value gives the best deal.
const engine::Ref<engine::GameObject>& ItemOfferPanel::Card(int k) const {
  return k == 0 ? offer1 : k == 1 ? offer2 : bestOffer;
}
const engine::Ref<engine::GameObject>& ItemOfferPanel::Button(int k) const {
  return k == 0 ? offer_button_1 : k == 1 ? offer_button_2 : offer_button_3;
}
const engine::Ref<engine::GameObject>& ItemOfferPanel::Purchased(int k) const {
  return k == 0 ? purchased_1 : k == 1 ? purchased_2 : purchased_3;
}

void ItemOfferPanel::Open() {
  UIPanel::Open();
  if (IMarketPlace* market = IMarketPlace::Current()) market->CreateOffer();
}

void ItemOfferPanel::SetOfferPanel(const std::vector<engine::Ref<engine::GameObject>>& items,
                                   const std::vector<int>& costs) {
  offerItems = items;
  // Only the two gold prices are copied. The best deal's entry keeps its initial 0, which Offer
  // treats as free. A price missing from the list is stored as 0 too.
  for (int k = 0; k < kBestDeal; ++k)
    _costs[static_cast<size_t>(k)] = k < static_cast<int>(costs.size()) ? costs[static_cast<size_t>(k)] : 0;
  if (offer1_money_text) offer1_money_text->text = std::to_string(_costs[0]);
  if (offer2_money_text) offer2_money_text->text = std::to_string(_costs[1]);
  // With fewer locked items than offers, the offers without an item are left out.
  for (int k = 0; k < kOffers; ++k) {
    // With two items, cards 0 and 1 are shown and the best deal card is hidden. taken_ is cleared
    // here and not in Close, so a new set of items makes the offers available again.
    taken_[static_cast<size_t>(k)] = false;
    item_offer_parts::Show(Card(k), k < static_cast<int>(offerItems.size()));
  }
}

void ItemOfferPanel::BestDealButtonPressed() {
  Haptic(HapticPreset::HeavyImpact);
  // The haptic above answers every press, but only one ad can be pending, and none starts once the
  // deal is taken.
  if (bestDealAdRunning_ || taken_[kBestDeal]) return;
  // Set before the request, so a callback that ran inside the call would still be the one to clear
  // it.
  bestDealAdRunning_ = true;
  engine::Ref<ItemOfferPanel> self(this);
  Pelko::Runtime::AdsHelper::TriggerRewardedAd(
      kBestDealPlacement,
      [self] {
        if (!self) return;
        self->bestDealAdRunning_ = false;
        // The deal is not marked as taken until Offer has unlocked the item, so a failed ad leaves
        // it open for another try.
        self->Offer(kBestDeal);
      },
      [self] {
        if (self) self->bestDealAdRunning_ = false;
      });
}

void ItemOfferPanel::Offer(int k) {
  const size_t at = static_cast<size_t>(k);
  Pelko::Runtime::DataManager* data = Pelko::Runtime::DataManager::Instance();
  // Also covers an ad that finishes after Close: offerItems is empty by then, so Offer returns
  // here.
  if (taken_[at] || at >= offerItems.size() || !offerItems[at] || !data) return;
  const int price = _costs[at];
  // Gold equal to the price is enough: at a price of 100, 99 is refused and 100 goes on. A price
  // of 0 skips the check.
  if (price != 0 && data->GetGold() < price) {
    Haptic(HapticPreset::Failure);
    return;
  }
  // The item's id is derived from the name of its game object, so renaming the object changes what
  // gets unlocked.
  const std::string id = ItemUnlocker::ItemId(offerItems[at]->name());
  // The price is handed to Unlock; nothing else in this method takes gold from the data manager.
  // On failure the offer stays untaken and its button stays usable.
  if (!ItemUnlocker::Unlock(id, price)) return;
  taken_[at] = true;
  MenuManager* menus = MenuManager::Instance();
  // Lights the HUD's new item mark, which InGamePanel::CheckForTutorial looks for.
  if (InGamePanel* hud = menus ? menus->GetPanel<InGamePanel>() : nullptr)
    item_offer_parts::Show(hud->newItemIndicator, true);
  // Taken off the locked list, so the market place does not go on treating this item as locked.
  if (IMarketPlace* market = IMarketPlace::Current()) market->RemoveLockedItem(id);
  if (price > 0)
    if (MoneyHolderPanel* money = menus ? menus->GetPanel<MoneyHolderPanel>() : nullptr) {
      // Gold offers only; the best deal has price 0 and leaves the money display alone.
      money->RemoveMoneyUI(price);
      money->MoneyTextUpdate();
    }
  Haptic(HapticPreset::HeavyImpact);
  item_offer_parts::Show(Button(k), false);
  item_offer_parts::Show(Purchased(k), true);
  if (auto* audio = Pelko::Runtime::AudioManager::Instance()) audio->PlaySFX(kRewardSound);
}

void ItemOfferPanel::Close() {
  UIPanel::Close();
  // Puts all three offers back to unsold, including cards that SetOfferPanel hid for lack of an
  // item.
  for (int k = 0; k < kOffers; ++k) {
    item_offer_parts::Show(Card(k), true);
    item_offer_parts::Show(Button(k), true);
    item_offer_parts::Show(Purchased(k), false);
  }
  for (const auto& item : offerItems)
    if (item) engine::Destroy(item.get());
  // The items have just been destroyed, so this list and the market place's own are emptied to
  // leave no references to them.
  offerItems.clear();
  if (IMarketPlace* market = IMarketPlace::Current()) {
    market->costs.clear();
    market->offerItems.clear();
  }
}

void ItemOfferPanel::CloseMe() {
  if (MenuManager* menus = MenuManager::Instance()) menus->ClosePanel<ItemOfferPanel>();
}

}  // namespace Pelko::UI
