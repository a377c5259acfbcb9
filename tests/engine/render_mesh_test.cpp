#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/primitives.h"

namespace engine {
namespace {

struct ShapeCase {
  PrimitiveDesc desc;
  Vector3 expectedSize;
  // Normals point away from this for convex shapes; the torus is checked against its tube.
  bool convex = true;
};

class PrimitiveShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveShapes, NormalsUnitOutwardAndTrianglesWoundToFaceThem) {
  const ShapeCase& c = GetParam();
  const auto mesh = Primitives::Build(c.desc);
  ASSERT_FALSE(mesh->indices.empty());
  ASSERT_EQ(mesh->indices.size() % 3, 0u);
  ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
  ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
  for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->positions.size());

  for (size_t i = 0; i < mesh->positions.size(); ++i) {
    const Vector3 p = mesh->positions[i], n = mesh->normals[i];
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << "vertex " << i;
    if (c.convex) {
      EXPECT_GE(glm::dot(n, p), -1e-4f) << "inward normal at vertex " << i;
    } else {
      // Torus: away from the nearest point of the ring through the tube centres.
      const float ringR = c.desc.size.x * 0.5f - c.desc.radius;
      const Vector3 flat(p.x, 0, p.z);
      const Vector3 tubeCenter = glm::length(flat) > 0 ? glm::normalize(flat) * ringR : Vector3(0);
      EXPECT_GT(glm::dot(n, p - tubeCenter), 0) << "vertex " << i;
    }
  }
  for (size_t t = 0; t < mesh->indices.size(); t += 3) {
    const uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], cc = mesh->indices[t + 2];
    const Vector3 face = glm::cross(mesh->positions[b] - mesh->positions[a], mesh->positions[cc] - mesh->positions[a]);
    const Vector3 n = mesh->normals[a] + mesh->normals[b] + mesh->normals[cc];
    EXPECT_GT(glm::dot(face, n), 0) << "triangle " << t / 3 << " faces inwards";
  }
  const Vector3 size = mesh->bounds().size();
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(size[axis], c.expectedSize[axis], 1e-3f) << "axis " << axis;
  EXPECT_NEAR(glm::length(mesh->bounds().center), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveShapes,
    ::testing::Values(ShapeCase{{PrimitiveShape::Box, {1, 2, 3}}, {1, 2, 3}},
                      ShapeCase{{PrimitiveShape::RoundedBox, {1, 0.5f, 2}, 0.1f}, {1, 0.5f, 2}},
                      ShapeCase{{PrimitiveShape::RoundedBox, {1, 1, 1}, 0.5f}, {1, 1, 1}},  // all rounding
                      ShapeCase{{PrimitiveShape::Sphere, {1, 1, 1}}, {1, 1, 1}},
                      ShapeCase{{PrimitiveShape::Sphere, {2, 1, 0.5f}}, {2, 1, 0.5f}},
                      ShapeCase{{PrimitiveShape::Cylinder, {0.5f, 2, 0.5f}}, {0.5f, 2, 0.5f}},
                      ShapeCase{{PrimitiveShape::Capsule, {1, 3, 1}}, {1, 3, 1}},
                      ShapeCase{{PrimitiveShape::Capsule, {1, 0.5f, 1}}, {1, 1, 1}},  // never shorter than wide
                      ShapeCase{{PrimitiveShape::Cone, {1, 1.5f, 1}}, {1, 1.5f, 1}},
                      ShapeCase{{PrimitiveShape::Torus, {2, 0.5f, 2}, 0.25f}, {2, 0.5f, 2}, false},
                      ShapeCase{{PrimitiveShape::Plane, {4, 1, 2}, 0, 3}, {4, 0, 2}},
                      ShapeCase{{PrimitiveShape::Quad, {2, 1, 1}}, {2, 1, 0}},
                      ShapeCase{{PrimitiveShape::HexPrism, {1, 0.2f, 1}}, {0.866f, 0.2f, 1}}),
    [](const auto& info) {
      return std::string(PrimitiveShapeName(info.param.desc.shape)) + std::to_string(info.index);
    });

TEST(Primitives, FlatShapesFaceTheirDocumentedWay) {
  for (const Vector3& n : Primitives::Get({PrimitiveShape::Plane})->normals) EXPECT_EQ(n, Vector3(0, 1, 0));
  for (const Vector3& n : Primitives::Quad()->normals) EXPECT_EQ(n, Vector3(0, 0, -1));
}

TEST(Primitives, CacheSharesMeshesWithEqualParameters) {
  const MeshPtr a = Primitives::Box({1, 2, 3});
  const MeshPtr b = Primitives::Get({PrimitiveShape::Box, {1, 2, 3}});
  const MeshPtr c = Primitives::Box({1, 2, 4});
  EXPECT_EQ(a.get(), b.get());
  EXPECT_NE(a.get(), c.get());
}

// Round shapes and rounded boxes share a coarse version with fewer triangles and the same
// bounds; shapes already that coarse, and hand-built meshes, have none.
TEST(Primitives, RoundShapesHaveACoarseVersionWithTheSameBounds) {
  struct Case {
    PrimitiveDesc desc;
    bool coarse;
  };
  const Case cases[] = {
      {{PrimitiveShape::Sphere, {1, 2, 1}}, true},          {{PrimitiveShape::Cylinder, {0.5f, 1, 0.5f}}, true},
      {{PrimitiveShape::Capsule, {0.4f, 1.2f, 0.4f}}, true}, {{PrimitiveShape::Cone}, true},
      {{PrimitiveShape::Torus, {1, 1, 1}, 0.2f}, true},      {{PrimitiveShape::RoundedBox, {1, 0.5f, 1}}, true},
      {{PrimitiveShape::Sphere, {1, 1, 1}, 0.1f, 8}, false}, {{PrimitiveShape::RoundedBox, {1, 1, 1}, 0.1f, 1}, false},
      {{PrimitiveShape::Box}, false},                        {{PrimitiveShape::Quad}, false},
  };
  for (const Case& c : cases) {
    const MeshPtr mesh = Primitives::Get(c.desc);
    const char* name = PrimitiveShapeName(c.desc.shape);
    ASSERT_EQ(mesh->coarse != nullptr, c.coarse) << name;
    if (!mesh->coarse) continue;
    EXPECT_LT(mesh->coarse->indices.size(), mesh->indices.size()) << name;
    EXPECT_EQ(mesh->coarse->subMeshCount(), mesh->subMeshCount()) << name;
    EXPECT_NEAR(glm::distance(mesh->coarse->bounds().extents, mesh->bounds().extents), 0, 1e-4f) << name;
    EXPECT_EQ(mesh->coarse, Primitives::Get(c.desc)->coarse) << "shared through the cache";
  }
  EXPECT_EQ(Primitives::Build({PrimitiveShape::Sphere})->coarse, nullptr) << "an uncached mesh may be edited";
}

TEST(Mesh, DetailForPicksTheCoarseVersionWhereTrianglesWouldBeTooSmall) {
  auto full = Primitives::Build({PrimitiveShape::Sphere});
  const Mesh& self = *full;
  EXPECT_EQ(&self.DetailFor(1), &self) << "no coarse version";
  full->coarse = Primitives::Build({PrimitiveShape::Sphere, {1, 1, 1}, 0.1f, 8});
  const float triangles = float(full->indices.size() / 3);
  EXPECT_EQ(&self.DetailFor(2 * std::sqrt(9 * triangles)), &self);
  EXPECT_EQ(&self.DetailFor(0.5f * std::sqrt(9 * triangles)), full->coarse.get());
  auto split = Primitives::Build({PrimitiveShape::Sphere, {1, 1, 1}, 0.1f, 8});
  split->submeshes = {{0, 3}, {3, uint32_t(split->indices.size() - 3)}};
  full->coarse = split;
  EXPECT_EQ(&self.DetailFor(1), &self) << "a coarse version with other submeshes would take other materials";
}

TEST(Primitives, ShapeNamesRoundTrip) {
  for (int i = 0; i <= int(PrimitiveShape::HexPrism); ++i) {
    PrimitiveShape s{};
    ASSERT_TRUE(ParsePrimitiveShape(PrimitiveShapeName(PrimitiveShape(i)), s));
    EXPECT_EQ(int(s), i);
  }
  PrimitiveShape s{};
  EXPECT_FALSE(ParsePrimitiveShape("teapot", s));
}

TEST(Bounds, TransformedEnclosesRotatedCorners) {
  const Bounds b{{1, 0, 0}, {1, 0.5f, 0.25f}};
  const Matrix4x4 m = glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
  const Bounds t = b.Transformed(m);
  EXPECT_NEAR(t.center.z, -1, 1e-5f);
  EXPECT_NEAR(t.extents.x, 0.25f, 1e-5f);
  EXPECT_NEAR(t.extents.z, 1, 1e-5f);
}

}  // namespace
}  // namespace engine
