/*
 * Runs the chest round from its opening to its reset. Open starts a round only if none is on; each
 * accepted chest press then draws a reward from the reward manager, shows it on the shelf and on
 * the button, and checks whether keys remain. With the keys gone, the round either offers the next
 * button or, after a delay, a rewarded ad and a way to refuse it. The flags for a running round, a
 * departure and a pending ad guard the button handlers and the delayed callbacks, which can arrive
 * late. The chest index ties together the opened list, the buttons and the shelf.
 */
#include "framework/ui/multiple_chest_panel.h"

#include <string>

#include "core/ads_helper.h"
#include "core/data_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/localization/localization.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/tweens.h"
#include "framework/rewards/chest_button.h"
#include "framework/rewards/chest_shelf.h"
#include "framework/rewards/item_icon.h"
#include "framework/rewards/reward_manager.h"
#include "framework/ui/haptic.h"
#include "framework/ui/in_game_panel.h"
#include "framework/ui/menu_manager.h"

namespace Pelko::UI {

using Pelko::Runtime::ChestShelf;
using Pelko::Runtime::HapticPreset;
using Pelko::Runtime::RewardManager;

namespace chest_round_parts {

void SetShown(const engine::Ref<CustomActionButton>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

// Shows a part of a chest button with the plates it sits on.
void ShowUpTo(engine::Transform& part, const engine::Transform& button) {
  // Climbs from the part through its parents and stops short of the button, so a plate that was
  // hidden in the template cannot keep its child invisible.
  for (engine::Transform* t = &part; t && t != &button; t = t->parent()) t->gameObject().SetActive(true);
}

}  // namespace chest_round_parts

void MultipleChestPanel::Reflect(engine::FieldVisitor& v) {
  UIPanel::Reflect(v);
  v.Field("chestLayoutGroup", chestLayoutGroup);
  v.Field("keys", keys);
  v.Field("watchAdButton", watchAdButton);
  v.Field("refuseButton", refuseButton);
  v.Field("nextButton", nextButton);
  v.Field("chestButtonTemplate", chestButtonTemplate);
  v.Field("chestShelvesHolder", chestShelvesHolder);
  v.Field("bestRewardImage", bestRewardImage);
}

void MultipleChestPanel::ReflectMethods(engine::MethodTable& m) {
  m.Add("WachAdButtonFunction", &MultipleChestPanel::WachAdButtonFunction);
  m.Add("OnRefuseButtonPressed", &MultipleChestPanel::OnRefuseButtonPressed);
}

void MultipleChestPanel::Open() {
  UIPanel::Open();
  engine::Tweens::Restart(std::string(kOpenTweenId));
  if (chestShelvesHolder) chestShelvesHolder->SetActive(true);
  // A second opening while the round is on keeps it: the keys are spent once.
  if (!roundOn_) StartRound();
}

// The flags and the reward manager's counters are reset first, because the rest of the set-up and
// the chest presses rely on them.
void MultipleChestPanel::StartRound() {
  roundOn_ = true;
  leaving_ = false;
  adPending_ = false;
  if (auto* data = Pelko::Runtime::DataManager::Instance()) data->AddKey(0);
  RewardManager* rewards = RewardManager::Instance();
  if (rewards) {
    rewards->ownedKey = RewardManager::kKeysPerSet;
    rewards->multipleChestOpenedCount = 0;
    // The pool is set before HasBestReward and bestReward are read below for the shelf and the
    // preview image.
    rewards->SetMultipleChestRewardPool();
  }
  if (auto* menus = MenuManager::Instance())
    if (auto* hud = menus->GetPanel<InGamePanel>()) hud->ResetKeys();
  const bool hasItem = rewards && rewards->HasBestReward();
  if (ChestShelf* shelf = ChestShelf::current(); shelf && hasItem)
    shelf->SpawnBestItem(rewards->bestReward.Object);
  if (bestRewardImage) {
    bestRewardImage->gameObject().SetActive(hasItem);
    if (hasItem) bestRewardImage->sprite = Pelko::Runtime::ItemIcon(rewards->bestReward.ID);
  }
  chest_round_parts::SetShown(watchAdButton, false);
  chest_round_parts::SetShown(refuseButton, false);
  chest_round_parts::SetShown(nextButton, false);
  ShowAllKeys();
  CreateChestButtons();
}

// keysChildCount is the index of the next icon to spend, so it returns to 0 with the full set. Any
// tween still on an icon is killed first: a leftover grow tween would hide the icon again when it
// completed.
void MultipleChestPanel::ShowAllKeys() {
  keysChildCount = 0;
  if (!keys) return;
  keys->SetActive(true);
  for (engine::Transform* key : keys->transform().children()) {
    engine::Tweens::KillTarget(*key);
    key->gameObject().SetActive(true);
    engine::Tweens::Scale(*key, 1.0f, kKeyIconShowSeconds);
  }
}

void MultipleChestPanel::CreateChestButtons() {
  const RewardManager* rewards = RewardManager::Instance();
  const int count = rewards ? rewards->numberOfChestForMultipleChests : 0;
  // The opened list is sized even when the layout or the template is absent, so it can be longer
  // than the button list; code that uses both checks each size.
  opened_.assign(static_cast<size_t>(count), false);
  if (!chestLayoutGroup || !chestButtonTemplate) return;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* copy = engine::Instantiate(*chestButtonTemplate, &chestLayoutGroup->transform());
    engine::Button* button = copy->GetComponent<engine::Button>();
    if (!button) continue;
    // The index comes from the buttons kept so far, not from i, so a copy without a Button leaves
    // no gap in the numbering.
    const int index = static_cast<int>(buttons.size());
    // Cuts the name at the first parenthesis and adds a number from 1: "Chest(Clone)" at index 0
    // becomes "Chest 1". A name without a parenthesis is kept whole, since substr then runs to its
    // end.
    copy->SetName(copy->name().substr(0, copy->name().find('(')) + " " + std::to_string(index + 1));
    button->onClick.AddListener(*this, [this, index] { OnChestButtonPressed(index); });
    buttons.emplace_back(button);
  }
}

// Icons go in child order: the first key spent takes child 0, the next child 1. Once the count
// reaches the number of children, further calls do nothing.
void MultipleChestPanel::SpendKeyIcon() {
  if (!keys || keysChildCount >= static_cast<int>(keys->transform().childCount())) return;
  engine::Transform* key = keys->transform().GetChild(static_cast<size_t>(keysChildCount));
  engine::Ref<engine::GameObject> icon(&key->gameObject());
  engine::Tweens::KillTarget(*key);
  engine::Tweens::Scale(*key, key->localScale() + engine::Vector3(kKeyIconGrowBy), kKeyIconGrowSeconds)
      .SetEase(engine::Ease::OutSine)
      .OnComplete([icon] {
        if (icon) icon->SetActive(false);
      });
  ++keysChildCount;
}

void MultipleChestPanel::OnChestButtonPressed(int index) {
  // Refuses presses outside a round, during departure, out of range or on a chest that has already
  // paid.
  if (!roundOn_ || leaving_ || index < 0 || index >= static_cast<int>(opened_.size()) ||
      opened_[static_cast<size_t>(index)])
    return;
  RewardManager* rewards = RewardManager::Instance();
  if (!rewards) return;
  if (rewards->ownedKey <= 0) {
    Haptic(HapticPreset::LightImpact);
    return;
  }
  Haptic(HapticPreset::MediumImpact);
  SpendKeyIcon();
  const auto reward = rewards->OpenOneFromMultipleChests();
  if (!reward) return;
  // Set only once a reward has been drawn, so a press that yields none leaves the chest unopened.
  opened_[static_cast<size_t>(index)] = true;
  if (ChestShelf* shelf = ChestShelf::current()) shelf->OpenChest(index, reward->Object);
  ShowOnButton(index, reward->ID, reward->displayName);
  if (index < static_cast<int>(buttons.size()) && buttons[static_cast<size_t>(index)])
    buttons[static_cast<size_t>(index)]->interactable = false;
  AfterChest();
}

void MultipleChestPanel::ShowOnButton(int index, const std::string& id, const std::string& name) {
  if (index >= static_cast<int>(buttons.size()) || !buttons[static_cast<size_t>(index)]) return;
  auto* chest = buttons[static_cast<size_t>(index)]->GetComponent<Pelko::Runtime::ChestButton>();
  if (!chest) return;
  if (chest->itemImage) {
    chest->itemImage->sprite = Pelko::Runtime::ItemIcon(id);
    chest_round_parts::ShowUpTo(chest->itemImage->transform(), chest->transform());
  }
  if (chest->displayName) {
    chest->displayName->text = engine::Localization::Translate(name);
    chest_round_parts::ShowUpTo(chest->displayName->transform(), chest->transform());
  }
}

// Does nothing while keys remain. With none left, a pool of nine and three chests opened leads to
// the ad offer, while nine opened leads to the next button.
void MultipleChestPanel::AfterChest() {
  const RewardManager* rewards = RewardManager::Instance();
  if (rewards->ownedKey > 0) return;
  if (rewards->multipleChestOpenedCount >= static_cast<int>(rewards->multipleChestRewardPool.size())) {
    if (keys) keys->SetActive(false);
    chest_round_parts::SetShown(watchAdButton, false);
    chest_round_parts::SetShown(nextButton, true);
    return;
  }
  // The ad button appears after 0.35 seconds and the refuse button 3 seconds later. Both timers
  // are tied to the panel, so EndRound cancels them; the second also has an id so that it can be
  // stopped alone.
  engine::Tweens::DelayedCall(*this, kWatchAdDelaySeconds, [this] {
    if (leaving_) return;
    if (keys) keys->SetActive(false);
    chest_round_parts::SetShown(watchAdButton, true);
    engine::Tweens::DelayedCall(*this, kRefuseDelaySeconds, [this] {
      if (!leaving_) chest_round_parts::SetShown(refuseButton, true);
    }).SetId(std::string(kRefuseTimerId));
  });
}

// adPending_ lets one ad run at a time, and both outcomes clear it so that the button works again
// after a failure.
void MultipleChestPanel::WachAdButtonFunction() {
  if (!roundOn_ || leaving_ || adPending_) return;
  adPending_ = true;
  engine::Ref<MultipleChestPanel> self(this);
  Pelko::Runtime::AdsHelper::TriggerRewardedAd(
      kPlacement,
      [self] {
        if (!self) return;
        self->adPending_ = false;
        // The round may have ended while the ad ran; its result then gives no keys.
        if (!self->roundOn_ || self->leaving_) return;
        // Without this the refuse button could still appear over the renewed keys.
        engine::Tweens::Kill(std::string(kRefuseTimerId));
        chest_round_parts::SetShown(self->watchAdButton, false);
        chest_round_parts::SetShown(self->refuseButton, false);
        self->ShowAllKeys();
        // The keys are set to a full set, not added to; the offer appears only when none are left.
        if (RewardManager* rewards = RewardManager::Instance())
          rewards->ownedKey = RewardManager::kKeysPerSet;
      },
      [self] {
        if (self) self->adPending_ = false;
      });
}

void MultipleChestPanel::OnRefuseButtonPressed() {
  if (!roundOn_ || leaving_) return;
  // Set before the delay, so chest presses, ad presses and a second refusal are ignored during the
  // 0.2 seconds until the panel closes.
  leaving_ = true;
  engine::Tweens::Kill(std::string(kRefuseTimerId));
  engine::Tweens::DelayedCall(kLeaveDelaySeconds, [] {
    if (auto* menus = MenuManager::Instance()) menus->ClosePanel<MultipleChestPanel>();
  });
}

void MultipleChestPanel::Close() {
  UIPanel::Close();
  if (chestShelvesHolder) chestShelvesHolder->SetActive(false);
  EndRound();
}

// Closing with no round on stops here and leaves the shelf alone, as when every panel is closed at
// once.
void MultipleChestPanel::EndRound() {
  if (!roundOn_) return;
  roundOn_ = false;
  engine::Tweens::KillTarget(*this);
  if (chestLayoutGroup) {
    // The child list is copied before anything is destroyed, so the loop does not depend on the
    // layout's own list while its objects go.
    const std::vector<engine::Transform*> made = chestLayoutGroup->transform().children();
    for (engine::Transform* child : made) engine::Destroy(&child->gameObject());
  }
  buttons.clear();
  opened_.clear();
  if (ChestShelf* shelf = ChestShelf::current()) shelf->ResetShelf();
}

}  // namespace Pelko::UI
