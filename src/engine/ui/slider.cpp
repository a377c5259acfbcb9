/*
 * Maps a pointer's horizontal place on the slider's rect to a value and shows that value through
 * the anchors of the fill and handle rects. Presses, drags and SetValue() all end in Set(), which
 * limits the value, ignores a repeat, updates the visuals and then notifies.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_visitor.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

void Slider::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v.Field("minValue", minValue);
  v.Field("maxValue", maxValue);
  v.Field("wholeNumbers", wholeNumbers);
  v.Field("value", value_);
  v.Field("fillRect", fillRect);
  v.Field("handleRect", handleRect);
  v.Field("onValueChanged", onValueChanged.bound);
}

// Reflect() writes value_ directly, past Set(), so the visuals have to catch up here.
void Slider::OnEnable() { UpdateVisuals(); }

float Slider::normalizedValue() const {
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  // The limits are sorted first because std::clamp requires low not to exceed high.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return;
  // Stored before listeners run, so a listener that sets the same value again stops at the test
  // above.
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // The base call returns nothing when it refuses a press, so the check is repeated here.
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(const Vector2& screenPoint) {
  const RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, nullptr, local)) return;
  const Rect r = rt->rect();
  // Guards the division below against a rect without width.
  if (r.width <= 0) return;
  // Measured from the left edge, as the local origin is the pivot. On a rect 200 wide starting at
  // -100, a local x of 50 gives 0.75; from 0 to 10 that is 7.5, or 8 with wholeNumbers.
  const float t = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
  Set(minValue + (maxValue - minValue) * t, true);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  // Only the anchors move, so each rect keeps its own sizeDelta: the fill spans from the left edge
  // to t, and the handle's two anchors meet at t.
  if (RectTransform* fill = fillRect.get()) fill->SetAnchors({0, 0}, {t, 1});
  if (RectTransform* handle = handleRect.get()) handle->SetAnchors({t, 0}, {t, 1});
}

}  // namespace engine
