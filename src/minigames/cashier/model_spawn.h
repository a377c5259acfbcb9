#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Pelko::Runtime {

// Puts a composite model (assets/models/...) under its object when the object wakes, so templates
// can dress money, fixtures and customers in the shared models. A copy of a dressed object keeps
// the copied model and does not add a second one.
class ModelSpawn : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;

  std::string model;
  bool spawned = false;
};

}  // namespace Pelko::Runtime
