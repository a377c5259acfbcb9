/*
 * Derives bounds and normals from a mesh's arrays, chooses a coarser version for small sizes on
 * screen, and fills arrays whose making was put off. A set make_ means the arrays are still
 * waiting; Made consumes it, while ReadArrays leaves it in place.
 */
#include "engine/render/mesh.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = positions[0], hi = positions[0];
  for (const Vector3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3(0));
  // Indices left over after the last full triangle are ignored: 7 indices give two faces.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // The cross product is as long as twice the triangle's area, so larger faces weigh more in the
    // sum.
    const Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  // Vertices whose sum is zero, such as those no face uses, get an upward normal instead of a
  // division by zero.
  for (Vector3& n : normals) n = glm::length(n) > 0 ? glm::normalize(n) : Vector3(0, 1, 0);
}

SubMesh Mesh::GetSubMesh(size_t index) const {
  if (submeshes.empty()) return {0, uint32_t(indices.size())};
  return index < submeshes.size() ? submeshes[index] : SubMesh{};
}

// Below about nine pixels of the bounding square per triangle a mesh's detail is lost.
float Mesh::FullDetailPixels() const {
  constexpr float kPixelsPerTriangle = 9;
  // For 1200 indices, 400 triangles at 9 pixels make 3600, so the threshold is 60 pixels across.
  return coarseBelow > 0 ? coarseBelow : std::sqrt(kPixelsPerTriangle * float(indices.size() / 3));
}

const Mesh& Mesh::PickFor(float pixelsAcross) const {
  const Mesh* m = this;
  // Materials are matched to submeshes by index, so a coarser version with another submesh count
  // ends the walk.
  while (m->coarse && m->coarse->subMeshCount() == subMeshCount() && pixelsAcross < m->FullDetailPixels())
    m = m->coarse.get();
  return *m;
}

void Mesh::MakeOnDemand(const Bounds& bounds, std::function<void(Mesh&)> make) {
  bounds_ = bounds;
  make_ = std::move(make);
}

const Mesh& Mesh::Made() const {
  if (!make_) return *this;
  const std::function<void(Mesh&)> make = std::move(make_);
  // Cleared before the call, so that a Made() reached from inside make returns at once instead of
  // starting again.
  make_ = nullptr;
  Mesh& self = const_cast<Mesh&>(*this);  // make_ is only set through a mesh that is not const
  make(self);
  self.MarkChanged();
  return *this;
}

void Mesh::ReadArrays(const std::function<void(const Mesh&)>& read) const {
  if (!make_) return read(*this);
  Mesh copy;
  copy.submeshes = submeshes;
  make_(copy);
  read(copy);
}

}  // namespace engine
