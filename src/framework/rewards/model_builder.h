#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Pelko::Runtime {

// Builds a composite model of assets/models under its object when it wakes, so templates can
// place the chests by name: {"type": "ModelBuilder", "model": "models/chest"}. An animator on
// this object or above is bound again to the new parts.
class ModelBuilder : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;

  std::string model;
};

}  // namespace Pelko::Runtime
