#pragma once

#include <span>

#include "engine/math/types.h"
#include "engine/platform/screen.h"
#include "engine/scene/component.h"
#include "engine/text/text_layout.h"

namespace engine {

class RectTransform;

// Space kept free inside a layout group's rect, in canvas units.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  void Reflect(FieldVisitor& v);
};

// Places the active children of its object's rect, in order, during the UI layout pass: each
// child is anchored at the group's top-left corner and its position (and, where the group says
// so, its size) is the group's to set. The children's block sits in the padded rect as
// childAlignment says (as text sits in its rect).
class LayoutGroup : public Component {
 public:
  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // rect: this object's rect in its local space, as the layout pass computed it.
  void Arrange(const Rect& rect);

 protected:
  // content is rect less the padding; children are the active ones, in order.
  virtual void Place(const Rect& rect, const Rect& content, std::span<RectTransform* const> children) = 0;
  // 0, 0.5 or 1: where a block of free space puts its content along x (left to right) and y
  // (bottom to top).
  Vector2 AlignmentFraction() const;
};

}  // namespace engine
