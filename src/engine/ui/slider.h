#pragma once

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue set by pressing or dragging along its rect, left to
// right. The fill rect stretches from the left edge to the value, the handle sits at it.
class Slider : public Selectable {
 public:
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  float normalizedValue() const;
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

 private:
  void Set(float value, bool notify);
  void SetFromPointer(const Vector2& screenPoint);
  void UpdateVisuals();

  float value_ = 0;
};

}  // namespace engine
