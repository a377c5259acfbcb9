#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace showcase {

// Stacks copies of a can template into a pyramid standing on its object: `rows` cans at the
// bottom, one fewer on each row above, named "Can 1" (bottom left) upwards so taps can name them.
class CanPyramid : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

  engine::Ref<engine::GameObject> can;
  int rows = 4;
  float canWidth = 0.2f;
  float canHeight = 0.3f;
  float gap = 0.01f;  // between neighbours in a row, so they start without touching sideways
};

}  // namespace showcase
