/*
 * Lays children out in equal cells, aligns the block of cells in the content rect and hands each
 * child its cell through PlaceIn. Place asks CellsPerLine how many children share a line, derives
 * columns and rows from that, then mirrors the indices for the start corner.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_visitor.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void GridLayoutGroup::Reflect(FieldVisitor& v) {
  LayoutGroup::Reflect(v);
  v.Field("cellSize", cellSize);
  v.Field("spacing", spacing);
  v.Field("startCorner", startCorner);
  v.Field("startAxis", startAxis);
  v.Field("constraint", constraint);
  v.Field("constraintCount", constraintCount);
}

int GridLayoutGroup::CellsPerLine(const Rect& content, size_t count) const {
  const int n = static_cast<int>(count);
  const int fixed = std::max(1, constraintCount);
  const bool rows = startAxis == Axis::Horizontal;  // lines are rows
  // When lines are columns, a fixed column count sets their length instead: 7 children in 3
  // columns give (7 + 2) / 3 = 3 per line.
  if (constraint == Constraint::FixedColumnCount) return rows ? fixed : (n + fixed - 1) / fixed;
  if (constraint == Constraint::FixedRowCount) return rows ? (n + fixed - 1) / fixed : fixed;
  const float room = rows ? content.width : content.height;
  const float step = rows ? cellSize.x + spacing.x : cellSize.y + spacing.y;
  // A line of k cells has k - 1 gaps, so one spacing is added before dividing: width 320, cells of
  // 100 and spacing 10 give 330 / 110 = 3. The small addend keeps an exact fit from rounding down.
  return std::max(1, step > 0 ? static_cast<int>(std::floor((room + (rows ? spacing.x : spacing.y) + 1e-3f) / step)) : n);
}

void GridLayoutGroup::Place(const Rect& rect, const Rect& content, std::span<RectTransform* const> children) {
  if (children.empty()) return;
  const int n = static_cast<int>(children.size());
  // The cap keeps empty cells out of the block, so two children under a fixed count of five are
  // aligned as two.
  const int perLine = std::min(CellsPerLine(content, children.size()), n);
  const int lines = (n + perLine - 1) / perLine;
  const bool rows = startAxis == Axis::Horizontal;
  const int columns = rows ? perLine : lines, rowCount = rows ? lines : perLine;
  const Vector2 block(columns * cellSize.x + (columns - 1) * spacing.x, rowCount * cellSize.y + (rowCount - 1) * spacing.y);
  const Vector2 fraction = AlignmentFraction();
  const float left = content.x + (content.width - block.x) * fraction.x;
  // Y points up, so rows are counted downwards from this top edge.
  const float top = content.y + content.height - (content.height - block.y) * (1 - fraction.y);
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int column = rows ? i % perLine : i / perLine;
    int row = rows ? i / perLine : i % perLine;
    if (fromRight) column = columns - 1 - column;
    if (fromBottom) row = rowCount - 1 - row;
    const float x = left + column * (cellSize.x + spacing.x);
    const float y = top - row * (cellSize.y + spacing.y) - cellSize.y;
    children[i]->PlaceIn(rect, {x, y, cellSize.x, cellSize.y});
  }
}

}  // namespace engine
