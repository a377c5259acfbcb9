/*
 * Lays children out in a single row or column. Place() first settles the size of every child and
 * the total length of the line, because the alignment offset depends on that total, and then walks
 * a cursor along the line and hands each child its cell through PlaceIn(). One body serves both
 * directions by indexing vectors with the along and across axes.
 */
#include "engine/ui/linear_layout_group.h"

#include <vector>

#include "engine/assets/field_visitor.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void LinearLayoutGroup::Reflect(FieldVisitor& v) {
  LayoutGroup::Reflect(v);
  v.Field("spacing", spacing);
  v.Field("childControlWidth", childControlWidth);
  v.Field("childControlHeight", childControlHeight);
  v.Field("reverseArrangement", reverseArrangement);
}

// Worked along axis `along` (0 x, 1 y) and across the other, then written back as rects.
void LinearLayoutGroup::Place(const Rect& rect, const Rect& content, std::span<RectTransform* const> children) {
  // Without this, size() - 1 below would wrap around and the share would divide by zero.
  if (children.empty()) return;
  const int along = vertical_ ? 1 : 0, across = 1 - along;
  const Vector2 origin(content.x, content.y), extent(content.width, content.height);
  const bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
  const bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
  const float gaps = spacing * float(children.size() - 1);
  // With 320 units, three children and spacing 10, the gaps take 20 and each share is 100. The
  // line then fills the content exactly, so alignment along it has no effect.
  const float share = (extent[along] - gaps) / float(children.size());

  std::vector<Vector2> sizes;
  float length = gaps;
  for (RectTransform* child : children) {
    Vector2 size = child->size();
    if (controlAlong) size[along] = share;
    if (controlAcross) size[across] = extent[across];
    sizes.push_back(size);
    length += size[along];
  }
  const Vector2 fraction = AlignmentFraction();
  // Rows run left to right, columns top to bottom.
  float cursor = vertical_ ? origin.y + extent.y - (extent.y - length) * (1 - fraction.y)
                           : origin.x + (extent.x - length) * fraction.x;
  for (size_t k = 0; k < children.size(); ++k) {
    // Only the visiting order is reversed; sizes keeps the order of children, so both are indexed
    // by i.
    const size_t i = reverseArrangement ? children.size() - 1 - k : k;
    const Vector2 size = sizes[i];
    Vector2 at(0);
    at[across] = origin[across] + (extent[across] - size[across]) * fraction[across];
    if (vertical_) {
      // A cell is given by its lower-left corner, so the height comes off the cursor first.
      at.y = cursor - size.y;
      cursor -= size.y + spacing;
    } else {
      at.x = cursor;
      cursor += size.x + spacing;
    }
    children[i]->PlaceIn(rect, {at.x, at.y, size.x, size.y});
  }
}

}  // namespace engine
