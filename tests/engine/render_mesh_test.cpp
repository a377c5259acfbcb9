#include <gtest/gtest.h>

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
