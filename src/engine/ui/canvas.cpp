/*
 * Keeps a canvas registered with the UISystem while enabled and fitted to the screen. FitScreen
 * settles the scale factor first, because both the rect size and the transform scale are derived
 * from it.
 */
#include "engine/ui/canvas.h"

#include "engine/assets/field_visitor.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::Reflect(FieldVisitor& v) { v.Field("sortingOrder", sortingOrder); }

// Called for its side effect: it adds a RectTransform if the object has none.
void Canvas::Awake() { rectTransform(); }

void Canvas::OnEnable() { UISystem::Current().AddCanvas(this); }

void Canvas::OnDisable() { UISystem::Current().RemoveCanvas(this); }

RectTransform& Canvas::rectTransform() const {
  RectTransform* rt = GetComponent<RectTransform>();
  return rt ? *rt : *gameObject().AddComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
  // Starts at the parent, so the canvas does not find itself.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::FitScreen() {
  const Vector2 screen(float(Screen::width()), float(Screen::height()));
  // Without an enabled scaler the factor keeps its last value, including one a scaler set earlier.
  if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    SetScaleFactor(scaler->ScaleFactorFor(screen));
  RectTransform& rt = rectTransform();
  // SetScaleFactor keeps the factor positive, so this division is valid. A 1080 x 1920 screen at
  // factor 2 gives 540 x 960 units.
  const Vector2 size = screen / scaleFactor_;
  if (rt.sizeDelta() != size || rt.anchorMin() != Vector2(0, 0) || rt.anchorMax() != Vector2(0, 0) ||
      rt.pivot() != Vector2(0.5f, 0.5f)) {
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(size);
  }
  // World space is screen pixels, whatever the canvas hangs under.
  Transform& t = transform();
  const Vector3 center(screen.x * 0.5f, screen.y * 0.5f, 0);
  const Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3(1);
  // Divides out the parent's scale: under a parent scaled by 2, a factor of 3 needs a local scale
  // of 1.5.
  const Vector3 scale(scaleFactor_ / parentScale.x, scaleFactor_ / parentScale.y, 1 / parentScale.z);
  if (t.localScale() != scale) t.SetLocalScale(scale);
  if (t.rotation() != Quaternion(1, 0, 0, 0)) t.SetRotation(Quaternion(1, 0, 0, 0));
  // The tolerance keeps tiny rounding differences from causing a new write each frame.
  if (glm::length(t.position() - center) > 1e-3f) t.SetPosition(center);
}

}  // namespace engine
