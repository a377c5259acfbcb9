#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

#include <glm/geometric.hpp>

#include "engine/math/constants.h"

namespace engine {
namespace {

constexpr int kRoundingSegments = 2;  // a rounded box's default steps per rounded edge
constexpr int kRoundSegments = 12;     // round shapes' default sides

// Collects vertices and triangles; each triangle is wound to face along its vertices' normals,
// and degenerate ones (at poles and apexes) are dropped.
class MeshBuilder {
 public:
  explicit MeshBuilder(Mesh& mesh) : m_(mesh) {}

  uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
    m_.positions.push_back(p);
    m_.normals.push_back(glm::normalize(n));
    m_.uvs.push_back(uv);
    return uint32_t(m_.positions.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vector3 face = glm::cross(m_.positions[b] - m_.positions[a], m_.positions[c] - m_.positions[a]);
    if (glm::length(face) < 1e-9f) return;
    const Vector3 n = m_.normals[a] + m_.normals[b] + m_.normals[c];
    if (glm::dot(face, n) < 0) std::swap(b, c);
    m_.indices.insert(m_.indices.end(), {a, b, c});
  }
  // a b c d go round the quad.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // A (columns + 1) x (rows + 1) vertex grid made by `at`, stitched into quads.
  template <class Fn>
  void Grid(int columns, int rows, Fn&& at) {
    const uint32_t base = uint32_t(m_.positions.size());
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= columns; ++c) {
        Vector3 p, n;
        const Vector2 uv(float(c) / columns, float(r) / rows);
        at(uv, p, n);
        Vertex(p, n, uv);
      }
    const auto idx = [&](int c, int r) { return base + uint32_t(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) Quad(idx(c, r), idx(c + 1, r), idx(c + 1, r + 1), idx(c, r + 1));
  }
  // A flat fan around a centre (caps of cylinders and cones, hexagon faces).
  void Disc(const std::vector<Vector3>& rim, const Vector3& center, const Vector3& normal) {
    const uint32_t mid = Vertex(center, normal, {0.5f, 0.5f});
    std::vector<uint32_t> ring;
    for (const Vector3& p : rim) {
      const Vector3 d = p - center;
      ring.push_back(Vertex(p, normal, {0.5f + d.x, 0.5f + d.z}));
    }
    for (size_t i = 0; i < ring.size(); ++i) Triangle(mid, ring[i], ring[(i + 1) % ring.size()]);
  }

 private:
  Mesh& m_;
};

// Stretches a unit shape to size; normals follow the inverse scale.
void Scale(Mesh& m, const Vector3& size) {
  for (Vector3& p : m.positions) p *= size;
  for (Vector3& n : m.normals) n = glm::normalize(n / size);
}

Vector3 Ring(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

void BuildBox(MeshBuilder& b) {
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.f, 1.f}) {
      Vector3 n(0), u(0), v(0);
      n[axis] = sign;
      u[(axis + 1) % 3] = 1;
      v[(axis + 2) % 3] = 1;
      b.Grid(1, 1, [&](Vector2 t, Vector3& p, Vector3& normal) {
        p = n * 0.5f + u * (t.x - 0.5f) + v * (t.y - 0.5f);
        normal = n;
      });
    }
}

// Rounded box: each face is a grid whose points are pulled onto a shrunken box plus a sphere of
// `radius`; the grid lines sit at equal angles along the rounded edges.
void BuildRoundedBox(MeshBuilder& b, const Vector3& size, float radius, int segments) {
  const Vector3 half = size * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  const Vector3 inner = half - Vector3(r);
  const auto coords = [&](float in) {
    std::vector<float> c;
    for (int k = segments; k >= 1; --k) c.push_back(-in - r * std::tan(kPi / 4 * k / segments));
    c.push_back(-in);
    if (in > 1e-6f) c.push_back(in);
    for (int k = 1; k <= segments; ++k) c.push_back(in + r * std::tan(kPi / 4 * k / segments));
    return c;
  };
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.f, 1.f}) {
      const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      const std::vector<float> cu = coords(inner[ua]), cv = coords(inner[va]);
      const int cols = int(cu.size()) - 1, rows = int(cv.size()) - 1;
      b.Grid(cols, rows, [&](Vector2 t, Vector3& p, Vector3& n) {
        const int c = int(std::lround(t.x * cols)), row = int(std::lround(t.y * rows));
        Vector3 q(0);
        q[axis] = sign * half[axis];
        q[ua] = cu[c];
        q[va] = cv[row];
        const Vector3 core = glm::clamp(q, -inner, inner);
        Vector3 out = q - core;
        if (glm::length(out) < 1e-9f) out[axis] = sign;
        n = glm::normalize(out);
        p = core + n * r;
      });
    }
}

void BuildSphere(MeshBuilder& b, int segments) {
  const int rings = std::max(2, segments / 2);
  b.Grid(segments, rings, [](Vector2 t, Vector3& p, Vector3& n) {
    const float lat = kPi * (t.y - 0.5f), lon = 2 * kPi * t.x;
    n = Ring(lon, std::cos(lat), std::sin(lat));
    p = n * 0.5f;
  });
}

void BuildCylinder(MeshBuilder& b, int segments) {
  b.Grid(segments, 1, [](Vector2 t, Vector3& p, Vector3& n) {
    n = Ring(2 * kPi * t.x, 1, 0);
    p = Ring(2 * kPi * t.x, 0.5f, t.y - 0.5f);
  });
  for (float y : {-0.5f, 0.5f}) {
    std::vector<Vector3> rim;
    for (int i = 0; i < segments; ++i) rim.push_back(Ring(2 * kPi * i / segments, 0.5f, y));
    b.Disc(rim, {0, y, 0}, {0, y * 2, 0});
  }
}

// Unit diameter, given total height (at least 1): two hemispheres around a straight middle.
void BuildCapsule(MeshBuilder& b, float height, int segments) {
  const int halfRings = std::max(2, segments / 4);
  const float straight = std::max(0.0f, height - 1) * 0.5f;
  for (float side : {-1.f, 1.f})
    b.Grid(segments, halfRings, [&](Vector2 t, Vector3& p, Vector3& n) {
      const float lat = side * kPi * 0.5f * t.y;
      n = Ring(2 * kPi * t.x, std::cos(lat), std::sin(lat));
      p = n * 0.5f + Vector3(0, side * straight, 0);
    });
  if (straight > 0)
    b.Grid(segments, 1, [&](Vector2 t, Vector3& p, Vector3& n) {
      n = Ring(2 * kPi * t.x, 1, 0);
      p = Ring(2 * kPi * t.x, 0.5f, (t.y * 2 - 1) * straight);
    });
}

void BuildCone(MeshBuilder& b, int segments) {
  // Slope normal of a cone of radius 0.5 and height 1; one apex vertex per segment keeps the
  // shading smooth around the side.
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments, am = (a0 + a1) / 2;
    const auto slope = [](float a) { return glm::normalize(Ring(a, 1, 0.5f)); };
    const uint32_t p0 = b.Vertex(Ring(a0, 0.5f, -0.5f), slope(a0), {float(i) / segments, 0});
    const uint32_t p1 = b.Vertex(Ring(a1, 0.5f, -0.5f), slope(a1), {float(i + 1) / segments, 0});
    const uint32_t apex = b.Vertex({0, 0.5f, 0}, slope(am), {(i + 0.5f) / segments, 1});
    b.Triangle(p0, p1, apex);
  }
  std::vector<Vector3> rim;
  for (int i = 0; i < segments; ++i) rim.push_back(Ring(2 * kPi * i / segments, 0.5f, -0.5f));
  b.Disc(rim, {0, -0.5f, 0}, {0, -1, 0});
}

void BuildTorus(MeshBuilder& b, float outer, float tube, int segments) {
  const float ring = std::max(0.0f, outer - tube);
  // Tube sides in fours, so the top, bottom and rims are sampled and the bounds are exact.
  const int sides = std::max(8, (segments / 2 + 3) / 4 * 4);
  b.Grid(segments, sides, [&](Vector2 t, Vector3& p, Vector3& n) {
    const float a = 2 * kPi * t.x, s = 2 * kPi * t.y;
    const Vector3 around = Ring(a, 1, 0);
    n = around * std::cos(s) + Vector3(0, std::sin(s), 0);
    p = around * ring + n * tube;
  });
}

void BuildPlane(MeshBuilder& b, int segments) {
  b.Grid(segments, segments, [](Vector2 t, Vector3& p, Vector3& n) {
    p = {t.x - 0.5f, 0, t.y - 0.5f};
    n = {0, 1, 0};
  });
}

void BuildQuad(MeshBuilder& b) {
  b.Grid(1, 1, [](Vector2 t, Vector3& p, Vector3& n) {
    p = {t.x - 0.5f, t.y - 0.5f, 0};
    n = {0, 0, -1};
  });
}

void BuildHexPrism(MeshBuilder& b) {
  std::vector<Vector3> top, bottom;
  for (int i = 0; i < 6; ++i) {
    const float a = kPi / 3 * i + kPi / 6;  // pointy along z, flat sides facing ±x
    top.push_back(Ring(a, 0.5f, 0.5f));
    bottom.push_back(Ring(a, 0.5f, -0.5f));
  }
  b.Disc(top, {0, 0.5f, 0}, {0, 1, 0});
  b.Disc(bottom, {0, -0.5f, 0}, {0, -1, 0});
  for (int i = 0; i < 6; ++i) {
    const int j = (i + 1) % 6;
    const Vector3 n = glm::normalize(Ring(kPi / 3 * i + kPi / 3, 1, 0));
    b.Quad(b.Vertex(bottom[i], n, {0, 0}), b.Vertex(bottom[j], n, {1, 0}), b.Vertex(top[j], n, {1, 1}),
           b.Vertex(top[i], n, {0, 1}));
  }
}

struct MeshKey {
  PrimitiveShape shape;
  float x, y, z, radius;
  int segments;
  bool operator<(const MeshKey& o) const {
    return std::tie(shape, x, y, z, radius, segments) < std::tie(o.shape, o.x, o.y, o.z, o.radius, o.segments);
  }
};

struct Cached {
  PrimitiveDesc desc;
  std::shared_ptr<Mesh> mesh;
};

std::map<MeshKey, Cached>& Cache() {
  static std::map<MeshKey, Cached> cache;
  return cache;
}

// The same shape one step coarser: round shapes with 8, then 4 sides (multiples of 4, so the
// bounds stay), rounded boxes with one step per rounded edge, then none. Nothing for shapes
// already that coarse.
std::optional<PrimitiveDesc> CoarseOf(const PrimitiveDesc& d) {
  PrimitiveDesc c = d;
  switch (d.shape) {
    case PrimitiveShape::RoundedBox:
      if (d.segments == 1) return PrimitiveDesc{PrimitiveShape::Box, d.size};
      c.segments = 1;
      return c;
    case PrimitiveShape::Sphere:
    case PrimitiveShape::Cylinder:
    case PrimitiveShape::Capsule:
    case PrimitiveShape::Cone:
    case PrimitiveShape::Torus:
      if (d.segments > 0 && d.segments <= 4) return std::nullopt;
      c.segments = d.segments == 0 || d.segments > 8 ? 8 : 4;
      return c;
    default:
      return std::nullopt;
  }
}

// Pixels across from which a primitive is drawn rather than its coarse version. A rounded box
// keeps its rounding while each step of it spans a few pixels: a rounding too small to see costs
// its triangles for nothing, however large the box is on screen. A round shape keeps its sides
// while its triangles are large enough and each side of its outline spans a few pixels, so a
// thin limb drops sides sooner than a ball of the same length; it becomes four-sided only where
// those four sides are too short to show it is not round.
float CoarseBelow(const PrimitiveDesc& d, const PrimitiveDesc& coarse, const Mesh& built) {
  constexpr float kPixelsPerStep = 3, kPixelsPerSquareSide = 4;
  const float across = glm::length(d.size);
  if (d.shape == PrimitiveShape::RoundedBox) {
    const float r = std::clamp(d.radius, 0.0f, 0.5f * std::min({d.size.x, d.size.y, d.size.z}));
    const int steps = d.segments > 0 ? d.segments : kRoundingSegments;
    return r > 0 ? kPixelsPerStep * float(steps) * across / r : std::numeric_limits<float>::max();
  }
  // The widest outline the round sides make, in the units of `across`.
  const float round = std::max({d.size.x, d.size.z, d.shape == PrimitiveShape::Sphere ? d.size.y : 0.0f, 1e-4f});
  if (coarse.segments <= 4) return kPixelsPerSquareSide * float(coarse.segments) * across / (kPi * round);
  const int sides = d.segments > 0 ? d.segments : kRoundSegments;
  return std::max(built.FullDetailPixels(), kPixelsPerStep * float(sides) * across / (kPi * round));
}

// Clearing would keep the capacity.
template <class T>
void FreeArray(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

constexpr const char* kShapeNames[] = {"box",   "roundedBox", "sphere", "cylinder", "capsule",
                                       "cone",  "torus",      "plane",  "quad",     "hexPrism"};

}  // namespace

bool ParsePrimitiveShape(std::string_view name, PrimitiveShape& out) {
  for (size_t i = 0; i < std::size(kShapeNames); ++i)
    if (name == kShapeNames[i]) {
      out = PrimitiveShape(i);
      return true;
    }
  return false;
}

const char* PrimitiveShapeName(PrimitiveShape shape) { return kShapeNames[size_t(shape)]; }

std::shared_ptr<Mesh> Primitives::Build(const PrimitiveDesc& d) {
  auto built = std::make_shared<Mesh>();
  Mesh& mesh = *built;
  mesh.name = PrimitiveShapeName(d.shape);
  MeshBuilder b(mesh);
  const auto detail = [&](int fallback) { return d.segments > 0 ? d.segments : fallback; };
  const Vector3 size = glm::max(d.size, Vector3(1e-4f));
  switch (d.shape) {
    case PrimitiveShape::Box:
      BuildBox(b);
      Scale(mesh, size);
      break;
    case PrimitiveShape::RoundedBox:
      BuildRoundedBox(b, size, d.radius, detail(kRoundingSegments));
      break;
    case PrimitiveShape::Sphere:
      BuildSphere(b, detail(kRoundSegments));
      Scale(mesh, size);
      break;
    case PrimitiveShape::Cylinder:
      BuildCylinder(b, detail(kRoundSegments));
      Scale(mesh, size);
      break;
    case PrimitiveShape::Capsule:
      BuildCapsule(b, size.y / size.x, detail(kRoundSegments));
      Scale(mesh, {size.x, size.x, size.z});
      break;
    case PrimitiveShape::Cone:
      BuildCone(b, detail(kRoundSegments));
      Scale(mesh, size);
      break;
    case PrimitiveShape::Torus:
      BuildTorus(b, size.x * 0.5f, std::min(d.radius, size.x * 0.25f), detail(kRoundSegments));
      Scale(mesh, {1, 1, size.z / size.x});
      break;
    case PrimitiveShape::Plane:
      BuildPlane(b, detail(1));
      Scale(mesh, {size.x, 1, size.z});
      break;
    case PrimitiveShape::Quad:
      BuildQuad(b);
      Scale(mesh, {size.x, size.y, 1});
      break;
    case PrimitiveShape::HexPrism:
      BuildHexPrism(b);
      Scale(mesh, size);
      break;
  }
  // The arrays grew by doubling; a generated mesh never grows again and is kept for the run.
  mesh.positions.shrink_to_fit();
  mesh.normals.shrink_to_fit();
  mesh.uvs.shrink_to_fit();
  mesh.indices.shrink_to_fit();
  mesh.RecalculateBounds();
  return built;
}

MeshPtr Primitives::Get(const PrimitiveDesc& d) {
  const MeshKey key{d.shape, d.size.x, d.size.y, d.size.z, d.radius, d.segments};
  if (auto found = Cache().find(key); found != Cache().end()) {
    for (const Mesh* m = found->second.mesh.get(); m; m = m->coarse.get()) m->Made();
    return found->second.mesh;
  }
  std::shared_ptr<Mesh> mesh = Build(d);
  if (const std::optional<PrimitiveDesc> coarse = CoarseOf(d)) {
    mesh->coarse = Get(*coarse);
    mesh->coarseBelow = CoarseBelow(d, *coarse, *mesh);
  }
  Cache()[key] = {d, mesh};
  return mesh;
}

void Primitives::ReleaseArrays() {
  for (auto& [key, cached] : Cache()) {
    Mesh& m = *cached.mesh;
    if (!m.made()) continue;
    m.coarseBelow = m.FullDetailPixels();  // without the arrays it could no longer be worked out
    FreeArray(m.positions);
    FreeArray(m.normals);
    FreeArray(m.uvs);
    FreeArray(m.indices);
    m.MakeOnDemand(m.bounds(), [desc = cached.desc](Mesh& out) {
      std::shared_ptr<Mesh> again = Build(desc);
      out.positions = std::move(again->positions);
      out.normals = std::move(again->normals);
      out.uvs = std::move(again->uvs);
      out.indices = std::move(again->indices);
    });
  }
}

size_t Primitives::CachedCount() { return Cache().size(); }

}  // namespace engine
