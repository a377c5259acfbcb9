#pragma once

#include <string>

#include "engine/scene/component.h"

namespace showcase {

// Builds a model from assets/models under its object when it wakes, so scenes can place models
// by name: {"type": "ModelView", "model": "models/can"}.
class ModelView : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;

  std::string model;
};

}  // namespace showcase
