/*
 * Sums the area of a mesh's triangles, whichever way they wind.
 */
#include "engine/ui/ui_mesh.h"

#include <cmath>

namespace engine {

float UIMesh::Area() const {
  float twice = 0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vector2 a = vertices[indices[i]].position;
    const Vector2 b = vertices[indices[i + 1]].position;
    const Vector2 c = vertices[indices[i + 2]].position;
    // Twice the triangle's area: right-angled legs of 4 and 3 add 12, halved at the end to 6.
    twice += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  }
  return twice * 0.5f;
}

}  // namespace engine
