#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/render/bounds.h"

namespace engine {

// A range of the index list drawn with one material.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool operator==(const SubMesh&) const = default;
};

// Triangle geometry on the CPU. Front faces wind so that cross(b - a, c - a) points along the
// outward normal. Back ends upload it on first use and again whenever version() changes.
class Mesh : public Object {
 public:
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;  // per vertex, multiplied with the material colour; empty: white
  std::vector<uint32_t> indices;
  std::vector<SubMesh> submeshes;  // empty: one submesh over every index

  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  // Normals averaged from the faces around each vertex.
  void RecalculateNormals();
  size_t subMeshCount() const { return submeshes.empty() ? 1 : submeshes.size(); }
  SubMesh GetSubMesh(size_t index) const;

  uint64_t version() const { return version_; }
  // Call after editing the arrays of a mesh already drawn.
  void MarkChanged() { ++version_; }

  // The same shape with fewer triangles, with as many submeshes (nullptr: none), which may have a
  // coarser version in turn. Made for round primitives and by mesh bakers; drawn where this mesh
  // would spend its triangles on too few pixels, since a software rasterizer pays for every
  // triangle, seen or not.
  std::shared_ptr<const Mesh> coarse;
  // How many pixels across the bounding sphere must span for this mesh to be drawn rather than
  // its coarse version; 0: about nine pixels of the bounding square per triangle.
  float coarseBelow = 0;
  // coarseBelow, or where it is 0 the span at which each triangle has nine pixels of the
  // bounding square.
  float FullDetailPixels() const;
  // This mesh or the first of its coarser versions that suits a bounding sphere that many pixels
  // across, as it is: its arrays may still wait to be made.
  const Mesh& PickFor(float pixelsAcross) const;
  // PickFor with its arrays made: the version to draw.
  const Mesh& DetailFor(float pixelsAcross) const { return PickFor(pixelsAcross).Made(); }

  // A detail level only some views draw is made on demand: its arrays stay empty until DetailFor
  // first picks it or Made() is called, and then `make` fills them, once. Bounds, submeshes and
  // the coarse chain are known up front; `bounds` must be those the arrays will have.
  void MakeOnDemand(const Bounds& bounds, std::function<void(Mesh&)> make);
  bool made() const { return !make_; }
  // This mesh, its arrays made now if they were waiting.
  const Mesh& Made() const;
  // Hands `read` this mesh with its arrays, or where they wait a copy made for the call alone, so
  // a mesh read once (to bake it) stays as small as it was.
  void ReadArrays(const std::function<void(const Mesh&)>& read) const;

 private:
  Bounds bounds_;
  uint64_t version_ = 1;
  // Making is logically const: the arrays become what the mesh already stood for.
  mutable std::function<void(Mesh&)> make_;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
