/*
 * Forwards pointer clicks to onClick, and reflects its bound listeners after the Selectable
 * fields.
 */
#include "engine/ui/button.h"

#include "engine/assets/field_visitor.h"

namespace engine {

void Button::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v.Field("onClick", onClick.bound);
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
