/*
 * Shows and hides a panel by switching its canvas group's object and alpha together.
 */
#include "framework/ui/ui_panel.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/game_object.h"

namespace Pelko::UI {

void UIPanel::Reflect(engine::FieldVisitor& v) { v.Field("canvasGroup", canvasGroup); }

// Uses the assigned group, else one on this object, else adds one; the result is kept for later
// calls.
engine::CanvasGroup* UIPanel::Group() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) canvasGroup = gameObject().AddComponent<engine::CanvasGroup>();
  return canvasGroup.get();
}

void UIPanel::Open() {
  engine::CanvasGroup* group = Group();
  group->gameObject().SetActive(true);
  group->alpha = 1;
}

void UIPanel::Close() {
  engine::CanvasGroup* group = Group();
  group->alpha = 0;
  group->gameObject().SetActive(false);
}

// Const, so it creates no group; an inactive parent also counts as closed.
bool UIPanel::isOpen() const {
  const engine::GameObject& object = canvasGroup ? canvasGroup->gameObject() : gameObject();
  return object.activeInHierarchy();
}

}  // namespace Pelko::UI
