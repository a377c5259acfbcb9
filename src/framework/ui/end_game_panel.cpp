/*
 * Runs the end-of-level screen: Win or GameOver first cancels what the previous result left
 * running, then chooses which buttons and panels show. After a win the payout, the box fill and a
 * reward panel, if due, start together, and the continue button waits for the fill when a box is
 * shown. Timers bound to the panel end in StopAnimations, while the coin spawner's return and the
 * next level's build are bound to no target and still run. Awake must come before Win, which reads
 * the config, and Open rearms the buttons that Leave locks.
 */
#include "framework/ui/end_game_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ads_helper.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/remote_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/resources.h"
#include "engine/localization/localization.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/rewards/gold_payout.h"
#include "framework/rewards/reward_manager.h"
#include "framework/ui/generate_2d_collectable_item.h"
#include "framework/ui/in_game_panel.h"
#include "framework/ui/item_offer_panel.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/money_holder_panel.h"
#include "framework/ui/multiple_chest_panel.h"
#include "framework/ui/single_chest_panel.h"

namespace Pelko::UI {

using Pelko::Runtime::DataManager;
using Pelko::Runtime::GameManager;

namespace end_panel_parts {

int SavedLevel() {
  // Level 1 stands in when there is no data manager.
  const DataManager* data = DataManager::Instance();
  return data ? data->GetLevel() : 1;
}

void SetShown(const engine::Ref<CustomActionButton>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

int BoxFillAmount() {
  const auto* remote = Pelko::Runtime::RemoteManager::Instance();
  // Without a remote manager this is 0, which BoxHidden takes as no box, so FillBox is not reached
  // with a zero divisor.
  return remote ? remote->remote_box_fill_amout : 0;
}

// Null when the menu manager, the money panel or its coin generator is missing; PayFromCoinsOrigin
// then pays without moving anything.
engine::RectTransform* CoinSpawner() {
  MenuManager* menus = MenuManager::Instance();
  MoneyHolderPanel* money = menus ? menus->GetPanel<MoneyHolderPanel>() : nullptr;
  return money && money->moneyCollect ? money->moneyCollect->GetComponent<engine::RectTransform>() : nullptr;
}

// From the payout until its last coin has landed: coins are made one after another at the
// spawner's place and fly as its children.
float CoinsSeconds(const engine::GameObject& spawner, int amount) {
  const auto* coins = spawner.GetComponent<Generate2dCollectableItem>();
  if (!coins) return 0;
  // At least one coin is counted, so the interval term cannot go negative. With delay 0, interval
  // 0.1, both durations 1 and five coins within the cap, the result is 0 + 0.4 + 1 + 1 = 2.4
  // seconds.
  const int count = std::clamp(amount, 1, MoneyHolderPanel::kMaxFlyingCoins);
  return coins->delay + coins->interval * static_cast<float>(count - 1) + coins->moveDuration +
         coins->collectDuration;
}

}  // namespace end_panel_parts

void EndGamePanel::Reflect(engine::FieldVisitor& v) {
  UIPanel::Reflect(v);
  v.Field("displayUI", displayUI);
  v.Field("retryButton", retryButton);
  v.Field("continueButton", continueButton);
  v.Field("nextButton", nextButton);
  v.Field("continueButtons", continueButtons);
  v.Field("boxPanel", boxPanel);
  v.Field("doubleMoneyButton", doubleMoneyButton);
  v.Field("moneyPanel", moneyPanel);
  v.Field("boxFillImage", boxFillImage);
  v.Field("boxPercentageText", boxPercentageText);
  v.Field("earnedMoneyText", earnedMoneyText);
  v.Field("collectButton", collectButton);
  v.Field("settingsButton", settingsButton);
  v.Field("failPanel", failPanel);
  v.Field("coinsOrigin", coinsOrigin);
}

void EndGamePanel::ReflectMethods(engine::MethodTable& m) {
  m.Add("OnNextButtonPressed", &EndGamePanel::OnNextButtonPressed);
  m.Add("OnRetryButtonPressed", &EndGamePanel::OnRetryButtonPressed);
  m.Add("OnHomeButtonPressed", &EndGamePanel::OnHomeButtonPressed);
  m.Add("OnCollectButtonPressed", &EndGamePanel::OnCollectButtonPressed);
  m.Add("DoubleMoneyButtonPressed", &EndGamePanel::DoubleMoneyButtonPressed);
}

void EndGamePanel::Awake() {
  auto config = engine::Resources::Load<metastore::MetaGameConfig>(metastore::MetaGameConfig::kResourcePath);
  // Win dereferences the config unchecked, so a default one stands in when the resource does not
  // load.
  metaGameConfig = config ? *config : std::make_shared<const metastore::MetaGameConfig>();
}

float EndGamePanel::BoxStartFill(int level, int fillAmount) {
  // Wins already in the current box, as a share of it. With 4 wins per box, level 6 gives 5 % 4 =
  // 1 and so 0.25, while level 5 gives 0 because level 4 completed the box. fillAmount must not be
  // 0; Win tests BoxHidden before it gets here.
  return (1.0f / static_cast<float>(fillAmount)) * static_cast<float>((level - 1) % fillAmount);
}

std::string EndGamePanel::BoxPercentageText(float fill) {
  // Rounding down makes 0.999 read %99, and the clamp holds an overshoot at %100. BoxFilled relies
  // on this text to recognise a full box.
  const int percent = std::clamp(static_cast<int>(std::floor(fill * 100.0f)), 0, 100);
  return "%" + std::to_string(percent);
}

void EndGamePanel::Open() {
  UIPanel::Open();
  if (settingsButton) settingsButton->SetActive(false);
  // This and the next line undo Leave; otherwise a reopened panel would keep ignoring its buttons.
  SetButtonsInteractable(true);
  leaving_ = false;
  engine::Tweens::Restart(std::string(kOpenTweenId));
}

void EndGamePanel::StopAnimations() {
  // The counting number and the delayed continue button are bound to the panel and the picture's
  // fill to the image, so both targets are cleared. A leftover of the last result could otherwise
  // write over the new one.
  engine::Tweens::KillTarget(*this);
  if (boxFillImage) engine::Tweens::KillTarget(*boxFillImage);
  LowerBox();
}

void EndGamePanel::Win(int level) {
  StopAnimations();
  doubleAsked_ = false;
  collectAsked_ = false;
  if (displayUI)
    displayUI->Set(engine::Localization::Translate("Level") + " " + std::to_string(level) + " " +
                   engine::Localization::Translate("Complete"));
  end_panel_parts::SetShown(doubleMoneyButton, true);
  earnedMoney = metaGameConfig->GetReward(level);
  end_panel_parts::SetShown(moneyPanel, true);
  end_panel_parts::SetShown(failPanel, false);
  PayFromCoinsOrigin(earnedMoney);
  if (earnedMoneyText) earnedMoneyText->text = std::to_string(earnedMoney);
  OpenRewardPanels(level);
  // Stays hidden until BoxFilled shows it, or comes straight back below when there is no box to
  // wait for.
  end_panel_parts::SetShown(continueButton, false);
  const auto* rewards = Pelko::Runtime::RewardManager::Instance();
  // A missing reward manager counts as items still being locked, so then only the fill amount can
  // hide the box.
  if (BoxHidden(rewards && rewards->CheckAllItemsUnlocked(), end_panel_parts::BoxFillAmount())) {
    end_panel_parts::SetShown(boxPanel, false);
    end_panel_parts::SetShown(continueButton, true);
  } else {
    end_panel_parts::SetShown(boxPanel, true);
    FillBox(level);
  }
  end_panel_parts::SetShown(collectButton, false);
  end_panel_parts::SetShown(retryButton, false);
  end_panel_parts::SetShown(nextButton, true);
}

bool EndGamePanel::ItemOfferDue(int level, int period) {
  // Period 0 is handled apart because a remainder by zero is undefined. With a period of 5, levels
  // 5 and 10 are due and level 7 is not, as 7 % 5 = 2.
  return period == 0 ? level == 0 : level % period == 0;
}

// A replay can carry the saved keys past three, so the round opens at three or more.
void EndGamePanel::OpenRewardPanels(int level) {
  const DataManager* data = DataManager::Instance();
  MenuManager* menus = MenuManager::Instance();
  if (!data || !menus) return;
  const auto* remote = Pelko::Runtime::RemoteManager::Instance();
  // The chests take precedence: with three keys on a level where the offer is also due, only the
  // chest panel opens.
  if (data->GetKeyCount() >= kKeysForChests)
    menus->OpenPanel<MultipleChestPanel>();
  else if (remote && ItemOfferDue(level, remote->item_offer_modular))
    menus->OpenPanel<ItemOfferPanel>();
}

void EndGamePanel::FillBox(int level) {
  const int fillAmount = end_panel_parts::BoxFillAmount();
  const float step = 1.0f / static_cast<float>(fillAmount);
  const float from = BoxStartFill(level, fillAmount);
  // With 4 wins per box, level 7 runs from 0.5 to 0.75 and level 8 from 0.75 to 1, which fills it.
  const float to = from + step;
  if (boxPercentageText) boxPercentageText->text = BoxPercentageText(from);
  if (boxFillImage) {
    // The tween is given only its end value and reads the present one through the getter, so the
    // start must be in place first.
    boxFillImage->fillAmount = from;
    engine::Image* fill = boxFillImage.get();
    engine::Tweens::To(
        fill, [fill] { return fill->fillAmount; }, [fill](float v) { fill->fillAmount = v; }, to,
        kBoxFillSeconds);
  }
  // A second tween over the same range and time counts the number up. Its end, not the picture's,
  // calls BoxFilled, so the panel moves on even when no image is set.
  engine::Tweens::Value(*this, from, to, kBoxFillSeconds, [this](float value) {
    if (boxPercentageText) boxPercentageText->text = BoxPercentageText(value);
  }).OnComplete([this, to] { BoxFilled(to); });
}

void EndGamePanel::BoxFilled(float fill) {
  const std::string shown = BoxPercentageText(fill);
  if (boxPercentageText) boxPercentageText->text = shown;
  // Comparing the texts instead of the floats keeps the decision in step with the number the
  // player sees.
  if (shown != BoxPercentageText(1)) {
    end_panel_parts::SetShown(continueButton, true);
    return;
  }
  end_panel_parts::SetShown(collectButton, true);
  end_panel_parts::SetShown(moneyPanel, false);
  RaiseFullBox();
  // The collect button stands alone for two seconds before continuing is offered. The call is
  // bound to the panel, so StopAnimations cancels it when another result arrives first.
  engine::Tweens::DelayedCall(*this, kContinueAfterFullSeconds,
                              [this] { end_panel_parts::SetShown(continueButton, true); });
}

// With the money hidden the full box rises halfway into its place, so no hole opens above it.
void EndGamePanel::RaiseFullBox() {
  auto* box = boxPanel ? boxPanel->GetComponent<engine::RectTransform>() : nullptr;
  const auto* money = moneyPanel ? moneyPanel->GetComponent<engine::RectTransform>() : nullptr;
  if (!box || !money) return;
  // Recorded only when empty, because a second raise before LowerBox would take an already raised
  // position for the home one.
  if (!boxHome_) boxHome_ = box->anchoredPosition();
  // Halfway between the two heights, reckoned from the home place: a box at y -200 and money at y
  // 100 give -50.
  const engine::Vector2 to(boxHome_->x, (boxHome_->y + money->anchoredPosition().y) / 2);
  engine::Tweens::To(
      box, [box] { return box->anchoredPosition(); },
      [box](const engine::Vector2& at) { box->SetAnchoredPosition(at); }, to, kBoxRiseSeconds)
      .SetEase(engine::Ease::OutBack);
}

void EndGamePanel::LowerBox() {
  auto* box = boxPanel ? boxPanel->GetComponent<engine::RectTransform>() : nullptr;
  if (!box || !boxHome_) return;
  // Stop the rise before placing the box, or a tween still under way would carry it off again.
  engine::Tweens::KillTarget(*box);
  box->SetAnchoredPosition(*boxHome_);
  // Emptied so that the next raise reads the home place anew.
  boxHome_.reset();
}

void EndGamePanel::GameOver() {
  // One panel serves both results, so what a win may have shown is hidden piece by piece below.
  // Stopping the timers first keeps an earlier win from bringing its continue button back.
  StopAnimations();
  if (displayUI) displayUI->Set(engine::Localization::Translate("You've Failed") + "!!");
  end_panel_parts::SetShown(continueButton, false);
  end_panel_parts::SetShown(nextButton, false);
  end_panel_parts::SetShown(boxPanel, false);
  end_panel_parts::SetShown(moneyPanel, false);
  end_panel_parts::SetShown(doubleMoneyButton, false);
  end_panel_parts::SetShown(collectButton, false);
  end_panel_parts::SetShown(retryButton, true);
  end_panel_parts::SetShown(failPanel, true);
}

// Bursting where they are made, the coins would hide the money and the box.
void EndGamePanel::PayFromCoinsOrigin(int amount) {
  engine::RectTransform* spawner = end_panel_parts::CoinSpawner();
  if (!spawner || !coinsOrigin) {
    // The gold is paid either way; only the place of the burst depends on the spawner and the
    // origin.
    Pelko::Runtime::PayGold(amount);
    return;
  }
  // The doubled payout can start while the spawner still stands at coinsOrigin; saving again would
  // record that spot as its home.
  if (!spawnerHome_) spawnerHome_ = spawner->anchoredPosition();
  // The panel opened this frame, so its rects are placed before the origin is read.
  engine::UISystem::Current().Layout();
  spawner->transform().SetPosition(coinsOrigin->position());
  Pelko::Runtime::PayGold(amount);
  // Only the latest payout sends the spawner home. If payout 2 starts before the coins of payout 1
  // have landed, the first timer finds 1 != 2 and leaves the return to the second.
  const int payout = ++payouts_;
  engine::Ref<engine::RectTransform> held(spawner);
  engine::Ref<EndGamePanel> self(this);
  // Bound to no target, so StopAnimations does not cancel it and the spawner still gets home when
  // the panel moves on to another result.
  engine::Tweens::DelayedCall(end_panel_parts::CoinsSeconds(spawner->gameObject(), amount),
                              [held, self, payout] {
                                if (!self || payout != self->payouts_ || !self->spawnerHome_) return;
                                if (held) held->SetAnchoredPosition(*self->spawnerHome_);
                                self->spawnerHome_.reset();
                              });
}

void EndGamePanel::OnCollectButtonPressed() {
  if (leaving_ || collectAsked_) return;
  // Set before the ad is requested, so further presses are dropped while it is pending. Failure
  // clears it for another try; success leaves it set until the next Win.
  collectAsked_ = true;
  engine::Ref<EndGamePanel> self(this);
  Pelko::Runtime::AdsHelper::TriggerRewardedAd(
      kCollectPlacement,
      [self] {
        // The ad may answer after the panel is gone, so the callbacks hold a Ref and test it
        // instead of capturing this.
        if (!self) return;
        if (MenuManager* menus = MenuManager::Instance()) menus->SwitchPanel<SingleChestPanel>();
        end_panel_parts::SetShown(self->collectButton, false);
        if (self->boxFillImage) self->boxFillImage->fillAmount = 0;
        end_panel_parts::SetShown(self->boxPanel, false);
      },
      [self] {
        if (self) self->collectAsked_ = false;
      });
}

void EndGamePanel::DoubleMoneyButtonPressed() {
  if (leaving_ || doubleAsked_) return;
  doubleAsked_ = true;
  engine::Ref<EndGamePanel> self(this);
  Pelko::Runtime::AdsHelper::TriggerRewardedAd(
      kDoubleMoneyPlacement,
      [self] {
        if (!self) return;
        const int bonus = 2 * self->earnedMoney;
        if (self->earnedMoneyText) self->earnedMoneyText->text = std::to_string(bonus);
        // Uses the same path as the win's payout, so an earlier return timer is superseded and the
        // coins again burst from coinsOrigin.
        self->PayFromCoinsOrigin(bonus);
        if (MenuManager* menus = MenuManager::Instance())
          if (auto* money = menus->GetPanel<MoneyHolderPanel>()) money->MoneyTextUpdate();
        end_panel_parts::SetShown(self->doubleMoneyButton, false);
      },
      [self] {
        if (self) self->doubleAsked_ = false;
      });
}

void EndGamePanel::SetButtonsInteractable(bool interactable) {
  // Empty entries and those without a Button are skipped.
  for (const auto& button : continueButtons)
    if (button && button->button) button->button->interactable = interactable;
}

void EndGamePanel::Leave(bool home) {
  if (leaving_) return;
  leaving_ = true;
  SetButtonsInteractable(false);
  Pelko::Runtime::AdsHelper::ShowInterstitial([] {
    if (GameManager* game = GameManager::Instance()) game->ShowingInter();
  });
  // Runs on its own timer, not from the interstitial's callback, so the build does not depend on
  // that callback arriving. The saved level is read when the timer fires, not at the press.
  engine::Tweens::DelayedCall(kNextLevelDelaySeconds, [] {
    if (GameManager* game = GameManager::Instance()) game->SetNextLevel(end_panel_parts::SavedLevel());
  });
  // Home alone goes on to switch to the in-game panel, right away and ahead of the delayed build.
  if (!home) return;
  if (MenuManager* menus = MenuManager::Instance())
    if (InGamePanel* hud = menus->SwitchPanel<InGamePanel>()) hud->Set(end_panel_parts::SavedLevel());
}

}  // namespace Pelko::UI
