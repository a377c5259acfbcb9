#pragma once

#include <string_view>

#include "engine/math/types.h"
#include "engine/render/mesh.h"

namespace engine {

enum class PrimitiveShape { Box, RoundedBox, Sphere, Cylinder, Capsule, Cone, Torus, Plane, Quad, HexPrism };

// Parameters of a generated mesh. Every shape is centred on the origin and fills `size` as its
// bounding box, except the hexagonal prism, which scales a regular prism whose corners lie on a
// circle of diameter 1 (so it is 0.866 deep at size 1). Plane lies in XZ facing +y; Quad lies in
// XY facing -z (towards a default camera). `radius` is the corner radius of a rounded box and
// the tube radius of a torus. `segments` 0 takes the shape's default detail (kept low for the
// low-poly look and for software renderers); multiples of 4 keep round shapes' bounds exact.
struct PrimitiveDesc {
  PrimitiveShape shape = PrimitiveShape::Box;
  Vector3 size{1, 1, 1};
  float radius = 0.1f;
  int segments = 0;
  bool operator==(const PrimitiveDesc&) const = default;
};

bool ParsePrimitiveShape(std::string_view name, PrimitiveShape& out);
const char* PrimitiveShapeName(PrimitiveShape shape);

// Generated meshes, shared and cached by their parameters.
class Primitives {
 public:
  static MeshPtr Get(const PrimitiveDesc& desc);
  static MeshPtr Box(const Vector3& size = {1, 1, 1}) { return Get({PrimitiveShape::Box, size}); }
  static MeshPtr Sphere(float diameter = 1) { return Get({PrimitiveShape::Sphere, Vector3(diameter)}); }
  static MeshPtr Quad(const Vector2& size = {1, 1}) { return Get({PrimitiveShape::Quad, {size, 1}}); }
  // Builds without the cache (tests, one-off shapes that will be edited).
  static std::shared_ptr<Mesh> Build(const PrimitiveDesc& desc);
  static size_t CachedCount();
  // Lets the arrays of every cached mesh go; each is made again when next drawn, or with its
  // coarser versions when next fetched. For a scene that read many shapes once, to bake them,
  // and draws few of them itself.
  static void ReleaseArrays();
};

}  // namespace engine
