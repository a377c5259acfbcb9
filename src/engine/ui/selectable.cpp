/*
 * Tracks whether a widget is held down and tints its target graphic to match. Pointer events tint
 * at once, and LateUpdate() repeats the tint to catch changes of interactability that come with no
 * event.
 */
#include "engine/ui/selectable.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void Selectable::Reflect(FieldVisitor& v) {
  v.Field("interactable", interactable);
  v.Field("normalColor", normalColor);
  v.Field("pressedColor", pressedColor);
  v.Field("disabledColor", disabledColor);
  v.Field("targetGraphic", targetGraphic);
}

void Selectable::Awake() {
  // A graphic that is already assigned is kept.
  if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

// After the frame's behaviours ran, so a button locked during Update shows it the same frame.
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  if (Graphic* g = targetGraphic.get()) g->SetTint(normalColor);
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  // Cleared without asking IsInteractable(), so a widget locked in mid-press does not stay
  // pressed.
  pressed_ = false;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Disabled wins over pressed.
  g->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace engine
