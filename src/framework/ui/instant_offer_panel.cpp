/*
 * Runs a round of chest opening in which the free chest comes first and the others follow for ads.
 * Open resets the round, and a press passes through Openable to GiveReward, directly for the free
 * chest or from the ad callback for the rest. The flags freeUsed_, adRunning_ and opened_ decide
 * which presses count, and pressedButtonIndex carries the chosen chest across the ad. The reward
 * manager draws the reward and the current shelf displays it; either may be absent.
 */
#include "framework/ui/instant_offer_panel.h"

#include "core/ads_helper.h"
#include "engine/assets/field_visitor.h"
#include "framework/rewards/chest_shelf_small.h"
#include "framework/rewards/reward_manager.h"
#include "framework/ui/haptic.h"
#include "framework/ui/menu_manager.h"

namespace Pelko::UI {

using Pelko::Runtime::ChestShelfSmall;
using Pelko::Runtime::RewardManager;

namespace instant_offer_parts {

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
  for (const auto& object : objects)
    if (object) object->SetActive(shown);
}

// Gives a pointer into the list, or null for an index outside it, since the index comes from the
// scene's button binding. The entry pointed to can itself be an unset Ref, so callers test both.
const engine::Ref<engine::GameObject>* At(const std::vector<engine::Ref<engine::GameObject>>& list,
                                          int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace instant_offer_parts

void InstantOfferPanel::Reflect(engine::FieldVisitor& v) {
  UIPanel::Reflect(v);
  v.Field("freeOpenButtons", freeOpenButtons);
  v.Field("rewardedOpenButtons", rewardedOpenButtons);
  v.Field("chestShelvesSmall", chestShelvesSmall);
  v.Field("rewardIndex", rewardIndex);
  v.Field("pressedButtonIndex", pressedButtonIndex);
  v.Field("pressedButton", pressedButton);
}

void InstantOfferPanel::ReflectMethods(engine::MethodTable& m) {
  m.Add("OnOpenFreeButtonPressed", &InstantOfferPanel::OnOpenFreeButtonPressed);
  m.Add("OnOpenRewardedButtonPressed", &InstantOfferPanel::OnOpenRewardedButtonPressed);
  m.Add("OnContinueButtonPressed", &InstantOfferPanel::OnContinueButtonPressed);
}

void InstantOfferPanel::Open() {
  UIPanel::Open();
  RewardManager* rewards = RewardManager::Instance();
  // The pool is set before HasBestReward() is asked below, so the best item shown belongs to this
  // round.
  if (rewards) rewards->SetInstantOfferRewardPool();
  if (chestShelvesSmall) chestShelvesSmall->SetActive(true);
  pressedButtonIndex = -1;
  pressedButton = nullptr;
  // The free buttons define how many chests there are: with three of them, indices 0 to 2 can open
  // and Openable(3) is false, even if there are more rewarded buttons.
  opened_.assign(freeOpenButtons.size(), false);
  freeUsed_ = false;
  adRunning_ = false;
  instant_offer_parts::ShowAll(freeOpenButtons, true);
  instant_offer_parts::ShowAll(rewardedOpenButtons, false);
  if (!rewards) return;
  rewards->multipleChestOpenedCount = 0;
  if (ChestShelfSmall* shelf = ChestShelfSmall::current(); shelf && rewards->HasBestReward())
    shelf->SpawnBestItem(rewards->bestReward.Object);
}

// Checks the range before reading opened_. A running ad blocks all chests, not just the one it was
// started for.
bool InstantOfferPanel::Openable(int index) const {
  return index >= 0 && index < static_cast<int>(opened_.size()) && !opened_[static_cast<size_t>(index)] &&
         !adRunning_;
}

void InstantOfferPanel::OnOpenFreeButtonPressed(int index) {
  if (freeUsed_ || !Openable(index)) return;
  freeUsed_ = true;
  // All free buttons go, and the other chests get their rewarded ones. After a press on chest 1,
  // the rewarded buttons 0 and 2 are shown.
  instant_offer_parts::ShowAll(freeOpenButtons, false);
  for (int k = 0; k < static_cast<int>(rewardedOpenButtons.size()); ++k)
    if (rewardedOpenButtons[static_cast<size_t>(k)])
      rewardedOpenButtons[static_cast<size_t>(k)]->SetActive(k != index);
  pressedButtonIndex = index;
  if (const auto* button = instant_offer_parts::At(freeOpenButtons, index)) pressedButton = *button;
  GiveReward();
}

void InstantOfferPanel::OnOpenRewardedButtonPressed(int index) {
  // Ads count only after the free chest has been used.
  if (!freeUsed_ || !Openable(index)) return;
  // Stored now because GiveReward takes no argument. Openable refuses other presses while the ad
  // runs, so they cannot change the index before the reward arrives.
  pressedButtonIndex = index;
  if (const auto* button = instant_offer_parts::At(rewardedOpenButtons, index)) {
    pressedButton = *button;
    if (*button) (*button)->SetActive(false);
  }
  // Set before the request: if a callback ran inside the call, setting it afterwards would leave
  // the panel blocked.
  adRunning_ = true;
  engine::Ref<InstantOfferPanel> self(this);
  Pelko::Runtime::AdsHelper::TriggerRewardedAd(
      kRewardedPlacement,
      [self] {
        if (!self) return;
        self->adRunning_ = false;
        self->GiveReward();
      },
      [self, index] {
        if (!self) return;
        self->adRunning_ = false;
        // The chest stays closed: its button comes back for another try.
        if (const auto* button = instant_offer_parts::At(self->rewardedOpenButtons, index); button && *button)
          (*button)->SetActive(true);
      });
}

// Opens the chest at pressedButtonIndex. It can also be called from outside, so it checks the
// range and opened_ again; after Open the index is -1 and nothing happens.
void InstantOfferPanel::GiveReward() {
  if (pressedButtonIndex < 0 || pressedButtonIndex >= static_cast<int>(opened_.size()) ||
      opened_[static_cast<size_t>(pressedButtonIndex)])
    return;
  // Marked before the draw, so the chest counts as opened even when no reward comes back.
  opened_[static_cast<size_t>(pressedButtonIndex)] = true;
  Haptic(Pelko::Runtime::HapticPreset::MediumImpact);
  RewardManager* rewards = RewardManager::Instance();
  const auto reward = rewards ? rewards->OpenOneFromMultipleChests() : std::nullopt;
  // Read after the draw, so it holds the manager's count as that call left it.
  rewardIndex = rewards ? rewards->multipleChestOpenedCount : 0;
  if (ChestShelfSmall* shelf = ChestShelfSmall::current(); shelf && reward)
    shelf->OpenChest(pressedButtonIndex, reward->Object);
}

void InstantOfferPanel::OnContinueButtonPressed() {
  if (chestShelvesSmall) chestShelvesSmall->SetActive(false);
  // The shelf is emptied before the panel closes, so the next round does not start with this
  // round's chests.
  if (ChestShelfSmall* shelf = ChestShelfSmall::current()) shelf->ResetShelf();
  if (MenuManager* menus = MenuManager::Instance()) menus->ClosePanel<InstantOfferPanel>();
}

}  // namespace Pelko::UI
