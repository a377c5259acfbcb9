#pragma once

#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_panel.h"

namespace Pelko::UI {

// The money counter, shown over the other panels: closing all panels or switching leaves it up.
class MoneyHolderPanel : public UIPanel {
 public:
  static constexpr int kMaxFlyingCoins = 30;
  static constexpr float kCountDelaySeconds = 0.2f;
  static constexpr float kCountSeconds = 1.8f;
  // The gain stays a moment after the count lands, then fades.
  static constexpr float kCollectedHoldSeconds = 0.6f;
  static constexpr float kCollectedFadeSeconds = 0.4f;

  void Reflect(engine::FieldVisitor& v) override;

  void Open() override;
  // Closes and opens again (through the menu manager), so the counter stays.
  void Close() override;
  void ForceClose() { UIPanel::Close(); }
  // Shows the saved gold; before the record is loaded it shows nothing new.
  void MoneyTextUpdate();
  void AddMoneyUI(int currentAmount, int addedAmount);
  void RemoveMoneyUI(int amount);
  void BgFlash();

  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> moneyCollect;
  engine::Ref<engine::Text> currentMoneyText;
  engine::Ref<engine::Text> removedMoneyText;
  engine::Ref<engine::Text> addedMoneyText;
  engine::Ref<engine::Text> collectedText;

 private:
  void ShowCollected(int addedAmount);
};

}  // namespace Pelko::UI
