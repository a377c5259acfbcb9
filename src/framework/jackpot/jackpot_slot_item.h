#pragma once

#include "engine/scene/component.h"

namespace Pelko::UI {

// Marks a symbol template of the slot machine; the prize follows from the template's name.
class JackpotSlotItem : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;

  int goldAmount = 0;
  int id = 0;
};

}  // namespace Pelko::UI
