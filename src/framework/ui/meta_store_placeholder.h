#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace Pelko::UI {

// Scene 3 until the meta store lands: a screen that says the store is coming, whose close button
// leaves it the way the store's own return button will.
class MetaStorePlaceholder : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;

  engine::Ref<engine::Button> closeButton;
};

}  // namespace Pelko::UI
