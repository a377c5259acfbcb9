/*
 * Animates a shelf of chests and owns the reward objects spawned on it. OpenChest shrinks one
 * chest and grows its reward on the spot with the same index, while SpawnBestItem keeps a single
 * showpiece on its own spot. What they spawn is remembered in openedItems and bestItem, and
 * ResetShelf destroys it and brings the chests back for the next round.
 */
#include "framework/rewards/chest_shelf_behaviour.h"

#include "engine/assets/field_visitor.h"
#include "engine/assets/templates.h"
#include "engine/platform/log.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/tweens.h"

namespace Pelko::Runtime {

void ChestShelfBehaviour::Reflect(engine::FieldVisitor& v) {
  v.Field("chests", chests);
  v.Field("itemSpawnPositions", itemSpawnPositions);
  engine::ReflectCurve(v, "curve1", curve1);
  engine::ReflectCurve(v, "curve2", curve2);
  v.Field("bestItemPosition", bestItemPosition);
}

// An empty template name means no reward and returns null silently; a name that fails to load also
// returns null but logs a warning. The copy is parented to the spot.
engine::GameObject* ChestShelfBehaviour::SpawnAt(const std::string& itemTemplate, engine::GameObject& spot) {
  if (itemTemplate.empty()) return nullptr;
  auto original = engine::LoadTemplate(itemTemplate);
  if (!original) {
    engine::Log::Warn(gameObject().name() + ": no reward template \"" + itemTemplate +
                      "\": " + original.error());
    return nullptr;
  }
  return engine::Instantiate(**original, &spot.transform());
}

void ChestShelfBehaviour::SpawnBestItem(const std::string& itemTemplate) {
  // The previous showpiece goes first, so repeated calls never leave two on the spot.
  if (bestItem) engine::Destroy(bestItem.get());
  bestItem = bestItemPosition ? SpawnAt(itemTemplate, *bestItemPosition) : nullptr;
}

void ChestShelfBehaviour::OpenChest(int index, const std::string& itemTemplate) {
  if (index < 0 || index >= static_cast<int>(chests.size()) || !chests[static_cast<size_t>(index)]) {
    engine::Log::Warn(gameObject().name() + ": no chest " + std::to_string(index));
    return;
  }
  engine::Ref<engine::GameObject> chest = chests[static_cast<size_t>(index)];
  engine::Tween shrink =
      engine::Tweens::Scale(chest->transform(), 0.0f, kChestShrinkSeconds).OnComplete([chest] {
        if (chest) chest->SetActive(false);
      });
  if (!curve1.empty()) shrink.SetEase(curve1);
  // The shrink is already running here, so a chest without a spot still opens, just with no item.
  if (index >= static_cast<int>(itemSpawnPositions.size()) || !itemSpawnPositions[static_cast<size_t>(index)])
    return;
  engine::GameObject* item = SpawnAt(itemTemplate, *itemSpawnPositions[static_cast<size_t>(index)]);
  if (!item) return;
  engine::Transform& t = item->transform();
  // The template's scale is read before it is zeroed, because it is the size to grow back to. Zero
  // keeps the item hidden during the 0.1 s delay; it reaches full size 0.9 s after the chest is
  // opened.
  const engine::Vector3 scale = t.localScale();
  t.SetLocalScale(engine::Vector3(0));
  engine::Tween grow = engine::Tweens::Scale(t, scale, kItemGrowSeconds).SetDelay(kItemGrowDelaySeconds);
  if (!curve2.empty()) grow.SetEase(curve2);
  openedItems.emplace_back(item);
}

void ChestShelfBehaviour::ResetShelf() {
  for (const auto& item : openedItems)
    if (item) engine::Destroy(item.get());
  openedItems.clear();
  for (const auto& chest : chests) {
    if (!chest) continue;
    // The shrink must stop before the chest is restored, or it would go on scaling the chest down
    // and then deactivate it.
    engine::Tweens::KillTarget(chest->transform());
    chest->SetActive(true);
    chest->transform().SetLocalScale(engine::Vector3(kChestRestScale));
  }
  if (bestItem) engine::Destroy(bestItem.get());
  bestItem = nullptr;
}

}  // namespace Pelko::Runtime
