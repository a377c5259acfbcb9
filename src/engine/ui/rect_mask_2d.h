#pragma once

#include "engine/scene/component.h"

namespace engine {

// Clips the drawing and the hit testing of its children to its rect (as seen on screen).
class RectMask2D : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
