/*
 * Caches a widget's geometry and rebuilds it on demand. Mesh compares its inputs with those of the
 * last build and calls the subclass's Populate only when something differs, while lifecycle
 * changes bump the layout generation.
 */
#include "engine/ui/graphic.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layout_generation.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::Reflect(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("raycastTarget", raycastTarget);
}

// The layout keeps a list of the graphics it found.
Graphic::~Graphic() {
  if (attached()) LayoutGeneration::BumpFor(gameObject());
}

void Graphic::Awake() {
  rectTransform().Link(this);
  LayoutGeneration::Bump();
}

void Graphic::OnEnable() { LayoutGeneration::BumpFor(gameObject()); }
void Graphic::OnDisable() { LayoutGeneration::BumpFor(gameObject()); }

RectTransform& Graphic::rectTransform() const {
  RectTransform* rt = GetComponent<RectTransform>();
  return rt ? *rt : *gameObject().AddComponent<RectTransform>();
}

const UIMesh& Graphic::Mesh(const Rect& rect, float pixelsPerUnit) {
  const bool scaleMoved = UsesPixelScale() && pixelsPerUnit != builtScale_;
  // Public fields can be written without marking the graphic dirty, so the colour is compared here
  // and Changed covers the subclass's own fields.
  if (dirty_ || scaleMoved || !(rect == builtRect_) || !(color == builtColor_) || Changed()) {
    mesh_.Clear();
    Populate(mesh_, rect, pixelsPerUnit);
    builtRect_ = rect;
    builtColor_ = color;
    builtScale_ = pixelsPerUnit;
    dirty_ = false;
    // Lets a holder of an earlier mesh detect that it is out of date.
    ++meshVersion_;
  }
  return mesh_;
}

}  // namespace engine
