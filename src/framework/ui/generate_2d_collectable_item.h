#pragma once

#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"

namespace Pelko::UI {

// Flying coins: copies of a coin burst out of the spawner one after another and either fly into
// the money counter's corner of the screen or shrink away where they are.
class Generate2dCollectableItem : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;

  // Coin i (0 ... amount - 1) starts interval x i seconds after delay.
  void GenerateItems(int amount);

  engine::Ref<engine::GameObject> item;  // the coin template
  float interval = 0.1f;
  float maxDistance = 5;  // of the burst, in the canvas' units
  float moveDuration = 1;
  bool moveToUi = false;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Transform> newMoneyHolder;
  engine::Vector2 screenEndPosition{0};
  float delay = 0;
  float collectDuration = 1;
  float xEndPosition = 0.9f;
  float yEndPosition = 0.95f;

 private:
  void GenerateOne();
};

}  // namespace Pelko::UI
