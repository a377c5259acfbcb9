/*
 * Runs one opening of the single chest, started by enabling the object. OnEnable gives the reward
 * at once, fills the panel's text and picture, and puts the matching display object under
 * itemsHolder. AnimationCompleted later only reveals what was already given, so a reward does not
 * depend on the animation reaching its end. Reset hides the displays and the reward holder, and
 * has to run between openings so that an earlier display does not stay visible beside the new one.
 */
#include "framework/rewards/chest_controller.h"

#include "core/audio_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/templates.h"
#include "engine/localization/localization.h"
#include "engine/platform/log.h"
#include "engine/scene/instantiate.h"
#include "framework/rewards/gold_payout.h"
#include "framework/rewards/item_icon.h"
#include "framework/rewards/reward_manager.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/single_chest_panel.h"

namespace Pelko::Runtime {

namespace chest_parts {

Pelko::UI::SingleChestPanel* Panel() {
  auto* menus = Pelko::UI::MenuManager::Instance();
  return menus ? menus->GetPanel<Pelko::UI::SingleChestPanel>() : nullptr;
}

}  // namespace chest_parts

void ChestController::Reflect(engine::FieldVisitor& v) { v.Field("itemsHolder", itemsHolder); }

void ChestController::ReflectMethods(engine::MethodTable& m) {
  // Registered by name so that AnimationCompleted can be called through the method table.
  m.Add("AnimationCompleted", &ChestController::AnimationCompleted);
}

void ChestController::OnEnable() {
  // Cleared on each enable, or the second opening would never reveal its reward.
  rewardShown_ = false;
  const Shown shown = GiveReward();
  engine::Log::Info("ChestController: the chest holds " + shown.text);
  Pelko::UI::SingleChestPanel* panel = chest_parts::Panel();
  if (!panel) return;
  if (panel->rewardText) panel->rewardText->text = engine::Localization::Translate(shown.text);
  if (panel->rewardImage) panel->rewardImage->sprite = ItemIcon(shown.id);
}

ChestController::Shown ChestController::GiveReward() {
  RewardManager* rewards = RewardManager::Instance();
  if (!rewards) {
    engine::Log::Warn("ChestController: no reward manager; the chest is empty");
    return {};
  }
  const std::string id = rewards->UnlockItem();
  if (!id.empty()) {
    // An id without a product still counts as won; its empty template only matters if no display
    // of that name exists yet.
    const Pelko::Data::Product* product = rewards->productsList->GetProductByID(id);
    ShowDisplay(id, product ? product->Object : std::string());
    return {id, id};
  }
  // Every item is unlocked: the chest holds money instead.
  const auto money = rewards->GetRewardFromAPool(rewards->poolIdForConsumables);
  // A product whose id holds no amount pays nothing and shows nothing.
  const std::optional<int> amount = money ? RewardManager::MoneyAmount(*money) : std::nullopt;
  if (!amount) return {};
  PayGold(*amount);
  ShowDisplay(money->ID, money->Object);
  return {money->displayName, money->ID};
}

void ChestController::ShowDisplay(const std::string& id, const std::string& itemTemplate) {
  if (!itemsHolder) return;
  // Displays made by earlier openings are reused, found by the reward's id as their name.
  for (engine::Transform* child : itemsHolder->transform().children())
    if (child->gameObject().name() == id) {
      child->gameObject().SetActive(true);
      return;
    }
  auto original = engine::LoadTemplate(itemTemplate);
  if (!original) {
    engine::Log::Warn("ChestController: no template for \"" + id + "\": " + original.error());
    return;
  }
  engine::GameObject* display = engine::Instantiate(**original, &itemsHolder->transform());
  // The name is the key the search above relies on; under the template's own name a second copy
  // would be made next time.
  display->SetName(id);
  display->SetActive(true);
}

void ChestController::AnimationCompleted() {
  if (rewardShown_) return;
  rewardShown_ = true;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(RewardManager::kRewardSound);
  if (Pelko::UI::SingleChestPanel* panel = chest_parts::Panel()) panel->ShowReward();
}

void ChestController::Reset() {
  // Displays are hidden, not destroyed, so that ShowDisplay can find them again.
  if (itemsHolder)
    for (engine::Transform* child : itemsHolder->transform().children()) child->gameObject().SetActive(false);
  if (Pelko::UI::SingleChestPanel* panel = chest_parts::Panel(); panel && panel->rewardHolder)
    panel->rewardHolder->SetActive(false);
}

}  // namespace Pelko::Runtime
