#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Pelko::Runtime::shop {

// Puts a model of assets/models under its object when it wakes (a customer figure, whose
// animator then finds the figure's parts).
class FixtureModel : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;

  std::string model;  // e.g. "models/customer_1"
};

}  // namespace Pelko::Runtime::shop
