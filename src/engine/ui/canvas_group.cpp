/*
 * Bumps the layout generation when a group is enabled, disabled or destroyed, and answers whether
 * an object may be interacted with by walking up its ancestors.
 */
#include "engine/ui/canvas_group.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layout_generation.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void CanvasGroup::Reflect(FieldVisitor& v) {
  v.Field("alpha", alpha);
  v.Field("interactable", interactable);
  v.Field("blocksRaycasts", blocksRaycasts);
  v.Field("ignoreParentGroups", ignoreParentGroups);
}

void CanvasGroup::Awake() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
  rt->Link(this);
}

void CanvasGroup::OnEnable() { LayoutGeneration::BumpFor(gameObject()); }
void CanvasGroup::OnDisable() { LayoutGeneration::BumpFor(gameObject()); }
// The layout keeps the groups it met, to see their fields change .
CanvasGroup::~CanvasGroup() {
  if (attached()) LayoutGeneration::BumpFor(gameObject());
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      // A disabled group is skipped whole, so its ignoreParentGroups does not stop the walk
      // either.
      if (!g->enabled()) continue;
      // Tested before ignoreParentGroups, so a locked group still blocks when it ignores its
      // parents.
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace engine
