#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/overlay.h"

namespace engine {

// Geometry of one widget in its rect's local space (origin at the pivot, y up).
struct UIMesh {
  std::vector<OverlayVertex> vertices;
  std::vector<uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  uint32_t AddVertex(const Vector2& position, const Vector2& uv, const Color& color) {
    vertices.push_back({position, uv, color});
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
  // Corners given bottom-left and top-right, with their uvs.
  void AddQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax, const Color& color) {
    const uint32_t a = AddVertex(min, uvMin, color);
    const uint32_t b = AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, color);
    const uint32_t c = AddVertex(max, uvMax, color);
    const uint32_t d = AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, color);
    AddTriangle(a, b, c);
    AddTriangle(c, d, a);
  }
  // Area the triangles cover (overlaps counted twice).
  float Area() const;
};

}  // namespace engine
