/*
 * Picks out the children a layout group has to arrange, takes the padding off the rect and hands
 * both to the subclass's Place(). Awake() links the group to its object's RectTransform, adding
 * one if needed, so that layoutGroup() there can return it. Turning the group on or off bumps the
 * layout generation.
 */
#include "engine/ui/layout_group.h"

#include <vector>

#include "engine/assets/field_visitor.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layout_generation.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Padding::Reflect(FieldVisitor& v) {
  v.Field("left", left);
  v.Field("right", right);
  v.Field("top", top);
  v.Field("bottom", bottom);
}

void LayoutGroup::Reflect(FieldVisitor& v) {
  v.Field("padding", padding);
  v.Field("childAlignment", childAlignment);
}

void LayoutGroup::Awake() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
  rt->Link(this);
}

void LayoutGroup::OnEnable() { LayoutGeneration::BumpFor(gameObject()); }
void LayoutGroup::OnDisable() { LayoutGeneration::BumpFor(gameObject()); }

void LayoutGroup::Arrange(const Rect& rect) {
  std::vector<RectTransform*> children;
  for (Transform* child : transform().children()) {
    GameObject& c = child->gameObject();
    if (!c.activeSelf() || c.destroyed()) continue;
    if (RectTransform* rt = child->rectTransform()) children.push_back(rt);
  }
  // The y axis points up, so the bottom padding moves the origin. A 200 by 100 rect at (-100, -50)
  // with 10 on every side leaves 180 by 80 at (-90, -40).
  const Rect content{rect.x + padding.left, rect.y + padding.bottom, rect.width - padding.left - padding.right,
                     rect.height - padding.top - padding.bottom};
  Place(rect, content, children);
}

Vector2 LayoutGroup::AlignmentFraction() const {
  // Relies on TextAnchor being numbered in rows of three, top row first: 0 gives (0, 1), 4 gives
  // (0.5, 0.5) and 8 gives (1, 0). The division a / 3 must stay an integer one.
  const int a = static_cast<int>(childAlignment);
  return {(a % 3) * 0.5f, 1 - (a / 3) * 0.5f};
}

}  // namespace engine
