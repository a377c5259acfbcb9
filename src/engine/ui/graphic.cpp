#include "engine/ui/graphic.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::Reflect(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("raycastTarget", raycastTarget);
}

void Graphic::Awake() { rectTransform().Link(this); }

RectTransform& Graphic::rectTransform() const {
  RectTransform* rt = GetComponent<RectTransform>();
  return rt ? *rt : *gameObject().AddComponent<RectTransform>();
}

const UIMesh& Graphic::Mesh(const Rect& rect, float pixelsPerUnit) {
  const bool scaleMoved = UsesPixelScale() && pixelsPerUnit != builtScale_;
  if (dirty_ || scaleMoved || !(rect == builtRect_) || !(color == builtColor_) || Changed()) {
    mesh_.Clear();
    Populate(mesh_, rect, pixelsPerUnit);
    builtRect_ = rect;
    builtColor_ = color;
    builtScale_ = pixelsPerUnit;
    dirty_ = false;
  }
  return mesh_;
}

}  // namespace engine
