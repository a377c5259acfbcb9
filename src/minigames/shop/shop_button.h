#pragma once

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/tween/animation_curve.h"

namespace Pelko::Runtime::shop {

class ShopLevel;

// One key of the code pad: a digit from 1 to 3 in its colour, or Enter. A press sinks the key and
// lets it spring back; it takes no other press until it is back.
class ShopButton : public engine::Component {
 public:
  static constexpr float kTravel = 0.1f, kTravelSeconds = 0.1f;

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnPointerDown(const engine::PointerEventData& e) override;

  engine::Ref<ShopLevel> _level;
  int buttonIndex = 1;
  bool enterButton = false;
  engine::Ref<engine::MeshRenderer> mesh;
  engine::AnimationCurve buttonCurve;
  bool isPressed = false;
};

}  // namespace Pelko::Runtime::shop
