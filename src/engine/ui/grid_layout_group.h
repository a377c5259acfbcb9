#pragma once

#include "engine/assets/field_visitor.h"
#include "engine/ui/layout_group.h"

namespace engine {

// Children in cells of one size, filled row by row (or column by column) from a start corner.
// The number of columns (or rows) is fixed, or as many as fit the padded rect.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  friend EnumNames ReflectEnumNames(Corner) {
    static constexpr EnumName names[] = {{0, "upperLeft"}, {1, "upperRight"}, {2, "lowerLeft"}, {3, "lowerRight"}};
    return names;
  }
  friend EnumNames ReflectEnumNames(Axis) {
    static constexpr EnumName names[] = {{0, "horizontal"}, {1, "vertical"}};
    return names;
  }
  friend EnumNames ReflectEnumNames(Constraint) {
    static constexpr EnumName names[] = {{0, "flexible"}, {1, "fixedColumnCount"}, {2, "fixedRowCount"}};
    return names;
  }

  void Reflect(FieldVisitor& v) override;

  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

 protected:
  void Place(const Rect& rect, const Rect& content, std::span<RectTransform* const> children) override;

 private:
  // Cells along the start axis before the next row (or column) begins.
  int CellsPerLine(const Rect& content, size_t count) const;
};

}  // namespace engine
