#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/display_ui.h"
#include "framework/ui/ui_panel.h"
#include "minigames/id_check/id_check_panel.h"
#include "minigames/shop/shop_item.h"

namespace Pelko::Runtime::shop {

// The shop's HUD: this level and the next with the fill bar between them, the start hint with its
// hands, and the receipt shown at the win.
class ShopGamePanel : public Pelko::UI::UIPanel {
 public:
  static constexpr float kFillSeconds = 0.3f;

  // The receipt's three texts.
  struct Receipt {
    std::string names, prices, total;
    float totalPrice = 0;
  };
  // Sold goods with their prices, then failed goods in red at $0; the total counts sold goods.
  static Receipt MakeReceipt(const std::vector<engine::Ref<ShopItem>>& items,
                             const std::vector<engine::Ref<ShopItem>>& fails);

  void Reflect(engine::FieldVisitor& v) override;

  void SetLevelDisplays(int level);
  void UpdateFillBar(float amount);
  void SetReceipt(const std::vector<engine::Ref<ShopItem>>& items, const std::vector<engine::Ref<ShopItem>>& fails);

  engine::Ref<Pelko::UI::DisplayUI> currentLevel, nextLevel;
  engine::Ref<engine::GameObject> tutorial, receiptHolder;
  engine::Ref<Pelko::UI::IdCheckPanel> idCheckPanel;
  engine::Ref<engine::Text> itemNames, itemPrices, totalPriceText;
  engine::Ref<engine::GameObject> leftHand, rightHand;
  engine::Ref<engine::Image> fillBar;
  float fillAmount = 0;
  float totalPrice = 0;
};

}  // namespace Pelko::Runtime::shop
