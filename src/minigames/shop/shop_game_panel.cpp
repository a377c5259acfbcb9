/*
 * Drives the shop's level numbers, progress bar and receipt. A level start resets the bar, each
 * finished good then eases it forward, and the win fills the receipt from the lists of sold and
 * failed goods. Widget references are tested before use, so a layout may leave some out.
 */
#include "minigames/shop/shop_game_panel.h"

#include <cstdio>

#include "engine/assets/field_visitor.h"
#include "engine/localization/localization.h"
#include "engine/tween/tweens.h"
#include "minigames/shop/shop_level.h"

namespace Pelko::Runtime::shop {
namespace {

// A good without a translation keeps its own name, as the scanner screen shows it.
std::string NameOf(const ShopItem& item) { return engine::Localization::TryTranslate(item.ID).value_or(item.ID); }

}  // namespace

void ShopGamePanel::Reflect(engine::FieldVisitor& v) {
  UIPanel::Reflect(v);
  v.Field("currentLevel", currentLevel);
  v.Field("nextLevel", nextLevel);
  v.Field("tutorial", tutorial);
  v.Field("receiptHolder", receiptHolder);
  v.Field("idCheckPanel", idCheckPanel);
  v.Field("itemNames", itemNames);
  v.Field("itemPrices", itemPrices);
  v.Field("totalPriceText", totalPriceText);
  v.Field("leftHand", leftHand);
  v.Field("rightHand", rightHand);
  v.Field("fillBar", fillBar);
}

void ShopGamePanel::SetLevelDisplays(int level) {
  if (currentLevel) currentLevel->Set(std::to_string(level));
  if (nextLevel) nextLevel->Set(std::to_string(level + 1));
  // Both are reset: the next tween starts from fillAmount, while the image shows its own copy.
  fillAmount = 0;
  if (fillBar) fillBar->fillAmount = 0;
}

// Eases on from the fill reached so far, so a step of 0.25 at 0.5 ends at 0.75. Each tick writes
// the value back to fillAmount for the next call to start from, and the guarded reference stops a
// tick from touching a destroyed panel.
void ShopGamePanel::UpdateFillBar(float amount) {
  const engine::Ref<ShopGamePanel> self(this);
  engine::Tweens::Value(*this, fillAmount, fillAmount + amount, kFillSeconds, [self](float value) {
    if (!self) return;
    self->fillAmount = value;
    if (self->fillBar) self->fillBar->fillAmount = value;
  });
}

// Adds one line to both columns for each good, so names and prices stay level; null entries are
// skipped. Prices use the shortest form and the total two decimals: goods at 2.5 and 1 give
// "$2.5", "$1" and "$3.50".
ShopGamePanel::Receipt ShopGamePanel::MakeReceipt(const std::vector<engine::Ref<ShopItem>>& items,
                                                  const std::vector<engine::Ref<ShopItem>>& fails) {
  Receipt receipt;
  for (const auto& item : items) {
    if (!item) continue;
    receipt.names += NameOf(*item) + "\n";
    receipt.prices += "$" + ShopLevel::Format(item->price) + "\n";
    receipt.totalPrice += item->price;
  }
  for (const auto& item : fails) {
    if (!item) continue;
    receipt.names += "<color=red>" + NameOf(*item) + "</color>\n";
    receipt.prices += "$0\n";
  }
  char text[32];
  std::snprintf(text, sizeof(text), "$%.2f", double(receipt.totalPrice));
  receipt.total = text;
  return receipt;
}

void ShopGamePanel::SetReceipt(const std::vector<engine::Ref<ShopItem>>& items,
                               const std::vector<engine::Ref<ShopItem>>& fails) {
  if (receiptHolder) receiptHolder->SetActive(true);
  const Receipt receipt = MakeReceipt(items, fails);
  totalPrice = receipt.totalPrice;
  if (itemNames) itemNames->text = receipt.names;
  if (itemPrices) itemPrices->text = receipt.prices;
  if (totalPriceText) totalPriceText->text = receipt.total;
}

}  // namespace Pelko::Runtime::shop
