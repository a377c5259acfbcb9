#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// Raises onClick when a press that began on it is released over it, while interactable.
class Button : public Selectable {
 public:
  void Reflect(FieldVisitor& v) override;
  void OnPointerClick(const PointerEventData& e) override;

  UIEvent<> onClick;
};

}  // namespace engine
