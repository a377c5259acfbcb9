#pragma once

#include "engine/math/types.h"
#include "engine/scene/component.h"

namespace showcase {

// Turns its object about a local axis at a steady rate: turntables, a walker's circle.
class Spin : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Update() override;

  engine::Vector3 axis{0, 1, 0};
  float degreesPerSecond = 30;
};

}  // namespace showcase
