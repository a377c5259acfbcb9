#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

// Children in one row (horizontal) or one column (vertical, top to bottom), spacing apart. Each
// keeps its own size unless the group controls it: along the line, children then share the free
// length equally; across it, they fill the padded rect.
class LinearLayoutGroup : public LayoutGroup {
 public:
  void Reflect(FieldVisitor& v) override;

  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool reverseArrangement = false;

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
  void Place(const Rect& rect, const Rect& content, std::span<RectTransform* const> children) override;

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace engine
