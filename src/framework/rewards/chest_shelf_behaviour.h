#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/animation_curve.h"

namespace Pelko::Runtime {

// A shelf of chests in the scene that a chest panel films: an opened chest shrinks away and its
// reward grows in its place; the round's item stands on its own spot. ChestShelf and
// ChestShelfSmall are this behaviour, each with its own current shelf.
class ChestShelfBehaviour : public engine::Component {
 public:
  static constexpr float kChestShrinkSeconds = 0.2f;
  static constexpr float kItemGrowDelaySeconds = 0.1f;
  static constexpr float kItemGrowSeconds = 0.8f;
  static constexpr float kChestRestScale = 0.4f;

  void Reflect(engine::FieldVisitor& v) override;

  void SpawnBestItem(const std::string& itemTemplate);
  void OpenChest(int index, const std::string& itemTemplate);
  void ResetShelf();

  std::vector<engine::Ref<engine::GameObject>> chests;
  std::vector<engine::Ref<engine::GameObject>> itemSpawnPositions;
  engine::AnimationCurve curve1;
  engine::AnimationCurve curve2;
  engine::Ref<engine::GameObject> bestItemPosition;
  engine::Ref<engine::GameObject> bestItem;
  std::vector<engine::Ref<engine::GameObject>> openedItems;

 private:
  engine::GameObject* SpawnAt(const std::string& itemTemplate, engine::GameObject& spot);
};

}  // namespace Pelko::Runtime
