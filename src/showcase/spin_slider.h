#pragma once

#include <string>

#include "engine/scene/component.h"

namespace showcase {

// The Slider on its object sets the turning rate (degrees per second) of the named object's Spin.
class SpinSlider : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;

  std::string target;  // the spinning object, by name
};

}  // namespace showcase
