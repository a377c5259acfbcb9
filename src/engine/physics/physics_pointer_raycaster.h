#pragma once

#include "engine/input/pointer_raycaster.h"

namespace engine {

// Picks the front-most collider's object under a screen point through the main camera, for the
// pointer hooks of world objects. Below the UI, which answers first.
class PhysicsPointerRaycaster : public PointerRaycaster {
 public:
  static constexpr int kPriority = 0;

  int priority() const override { return kPriority; }
  std::optional<PointerHit> Raycast(Vector2 screenPoint) override;
  std::optional<Vector2> ScreenPointOf(const GameObject& object) override;
};

}  // namespace engine
