#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace Pelko::UI {

// A text slot of a panel.
class DisplayUI : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;

  void Set(const std::string& value);
  std::string Get() const;

  engine::Ref<engine::Text> text;  // the Text of its own object when not set
};

}  // namespace Pelko::UI
