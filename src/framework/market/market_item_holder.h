#pragma once

#include "engine/core/object.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/animation_curve.h"

namespace Pelko::Runtime {

class MarketShelf;

// One slot of a market shelf: a plus sign while its item is locked, the item once unlocked.
class MarketItemHolder : public engine::Component {
 public:
  static constexpr float kShowSeconds = 0.4f;

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;

  void ShowItem();
  // Unlocks the slot's item, for its shelf's price when hasCost; a slot already unlocked does nothing.
  void UnlockItem(bool hasCost);
  MarketShelf* shelf() const;

  engine::Ref<engine::GameObject> plusSign;
  engine::Ref<engine::GameObject> item;  // named after the item's id
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::AnimationCurve curve;
  bool unlocked = false;
};

}  // namespace Pelko::Runtime
