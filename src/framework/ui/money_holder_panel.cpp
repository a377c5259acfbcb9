/*
 * Keeps the gold counter on screen and animates gains and losses on it. The saved gold is read
 * from the data manager and never written here: a gain counts up between amounts the caller passes
 * in, while a loss rereads the saved value. Closing the panel leads straight back to opening it,
 * which also clears the removal label and the flash. The counting and fading tweens outlive the
 * calls that start them, so their callbacks hold references to the texts.
 */
#include "framework/ui/money_holder_panel.h"

#include <algorithm>
#include <string>

#include "core/audio_manager.h"
#include "core/data_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/tween/tweens.h"
#include "framework/ui/generate_2d_collectable_item.h"
#include "framework/ui/menu_manager.h"

namespace Pelko::UI {

using Pelko::Runtime::DataManager;

void MoneyHolderPanel::Reflect(engine::FieldVisitor& v) {
  UIPanel::Reflect(v);
  v.Field("background", background);
  v.Field("moneyCollect", moneyCollect);
  v.Field("currentMoneyText", currentMoneyText);
  v.Field("removedMoneyText", removedMoneyText);
  v.Field("addedMoneyText", addedMoneyText);
  v.Field("collectedText", collectedText);
}

void MoneyHolderPanel::Open() {
  UIPanel::Open();
  MoneyTextUpdate();
  if (removedMoneyText) removedMoneyText->gameObject().SetActive(false);
  if (background) background->SetActive(false);
}

// OpenPanel calls Open again, so a sweep such as CloseAllPanels ends with the counter refreshed
// and visible. ForceClose goes round this override and leaves the panel closed.
void MoneyHolderPanel::Close() {
  UIPanel::Close();
  if (MenuManager* menus = MenuManager::Instance()) menus->OpenPanel<MoneyHolderPanel>();
}

// The Loader closes every panel before the record is loaded; the counter then waits for it.
void MoneyHolderPanel::MoneyTextUpdate() {
  const DataManager* data = DataManager::Instance();
  if (!data || !data->GetIsDone() || !currentMoneyText) return;
  currentMoneyText->text = std::to_string(data->GetGold());
}

// currentAmount is the balance before the gain. With 100 and 50 the text runs from 100 to 150 over
// 1.8 seconds, after a 0.2 second delay.
void MoneyHolderPanel::AddMoneyUI(int currentAmount, int addedAmount) {
  if (Pelko::Runtime::AudioManager* audio = Pelko::Runtime::AudioManager::Instance()) audio->PlaySFX("Coin");
  ShowCollected(addedAmount);
  // The coin count follows the gain but stays within 1 to 30: a gain of 12 makes 12 coins, a gain
  // of 500 makes 30.
  if (auto* coins = moneyCollect ? moneyCollect->GetComponent<Generate2dCollectableItem>() : nullptr)
    coins->GenerateItems(std::max(1, std::min(addedAmount, kMaxFlyingCoins)));
  engine::Ref<engine::Text> shown = currentMoneyText;
  engine::Tweens::Value(static_cast<float>(currentAmount), static_cast<float>(currentAmount + addedAmount),
                        kCountSeconds,
                        [shown](float value) {
                          if (shown) shown->text = std::to_string(static_cast<int>(value));
                        })
      .SetDelay(kCountDelaySeconds)
      .SetEase(engine::Ease::OutQuad)
      .SetTarget(this);
}

// The gain shows while the counter runs and a moment after, then fades out; a new gain first finishes the old fade.
void MoneyHolderPanel::ShowCollected(int addedAmount) {
  if (!collectedText) return;
  // This must come before restAlpha is read: finishing the old fade puts its alpha back, whereas a
  // value caught in mid-fade would become the new resting alpha and leave the label dimmer after
  // each quick gain.
  engine::Tweens::KillTarget(*collectedText, true);
  engine::Text& shown = *collectedText;
  const float restAlpha = shown.color.a;
  shown.text = std::string("+").append(std::to_string(addedAmount));
  shown.gameObject().SetActive(true);
  engine::Ref<engine::Text> text = collectedText;
  // The fade starts 2.6 seconds after the gain (0.2 + 1.8 + 0.6) and takes 0.4, so the label is
  // gone at 3 seconds.
  engine::Tweens::ToAlpha(
      &shown, [text] { return text->color; }, [text](const engine::Color& c) { text->color = c; }, 0,
      kCollectedFadeSeconds)
      .SetDelay(kCountDelaySeconds + kCountSeconds + kCollectedHoldSeconds)
      .OnComplete([text, restAlpha] {
        if (!text) return;
        text->gameObject().SetActive(false);
        text->color.a = restAlpha;
      });
}

// The counter takes the saved gold at once, without counting down, so the amount has to be
// deducted from the record before this call.
void MoneyHolderPanel::RemoveMoneyUI(int amount) {
  MoneyTextUpdate();
  if (removedMoneyText) {
    removedMoneyText->text = std::string("-").append(std::to_string(amount));
    removedMoneyText->gameObject().SetActive(false);
    removedMoneyText->gameObject().SetActive(true);
  }
  BgFlash();
}

void MoneyHolderPanel::BgFlash() {
  if (!background) return;
  background->SetActive(false);
  background->SetActive(true);
}

}  // namespace Pelko::UI
