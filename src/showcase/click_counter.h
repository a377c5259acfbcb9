#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace showcase {

// Counts the clicks of the Button on its object into a text: "{}" in the format is the count.
class ClickCounter : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;

  engine::Ref<engine::Text> label;
  std::string format = "Clicks: {}";

  int clicks() const { return clicks_; }

 private:
  void Show();
  int clicks_ = 0;
};

}  // namespace showcase
