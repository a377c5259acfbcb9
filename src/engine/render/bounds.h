#pragma once

#include <glm/common.hpp>

#include "engine/math/types.h"

namespace engine {

// An axis-aligned box given by its centre and half size.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};

  static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  bool Contains(const Vector3& p) const {
    const Vector3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) {
    *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
  }
  // The bounds of this box after a transform (the box around its eight corners).
  Bounds Transformed(const Matrix4x4& m) const {
    const Vector3 c = Vector3(m * Vector4(center, 1));
    Vector3 e(0);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * extents[j];
    return {c, e};
  }
};

}  // namespace engine
