/*
 * Checks generated meshes from their geometry up to the choice of detail level. Build() returns a
 * fresh mesh the caller may edit, while Get() returns a cached one shared by equal descriptions
 * and linked through `coarse` to versions with fewer triangles. DetailFor() walks that chain for a
 * size in pixels and fills in the arrays of the version it picks, if they are not there. Cached
 * arrays can be released and made again, so several tests compare addresses, which must survive,
 * separately from contents and version numbers, which change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/render/primitives.h"

namespace engine {
namespace {

// One shape to build and the size its bounds must have, which differs from the requested size
// where a shape ignores or limits an axis.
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
  // ASSERT and not EXPECT, because the triangle loop below uses these indices to read positions
  // and normals.
  for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->positions.size());

  for (size_t i = 0; i < mesh->positions.size(); ++i) {
    const Vector3 p = mesh->positions[i], n = mesh->normals[i];
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << "vertex " << i;
    if (c.convex) {
      // Works because the shapes are centred on the origin: the position itself then points
      // outwards. A flat shape lies in a plane through the origin, where the product is 0, so the
      // test allows 0 and a little rounding error.
      EXPECT_GE(glm::dot(n, p), -1e-4f) << "inward normal at vertex " << i;
    } else {
      // Torus: away from the nearest point of the ring through the tube centres.
      const float ringR = c.desc.size.x * 0.5f - c.desc.radius;
      // The ring radius for the torus case is 2 * 0.5 - 0.25 = 0.75. Dropping y and scaling to
      // that length gives the centre of the tube section this vertex belongs to.
      const Vector3 flat(p.x, 0, p.z);
      // A vertex on the axis has no direction, and normalising a zero vector would give NaN.
      const Vector3 tubeCenter = glm::length(flat) > 0 ? glm::normalize(flat) * ringR : Vector3(0);
      EXPECT_GT(glm::dot(n, p - tubeCenter), 0) << "vertex " << i;
    }
  }
  for (size_t t = 0; t < mesh->indices.size(); t += 3) {
    const uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], cc = mesh->indices[t + 2];
    // The cross product's direction follows the order of the three corners, so its sign against
    // the vertex normals reveals a reversed triangle. A triangle without area gives 0 and fails as
    // well.
    const Vector3 face = glm::cross(mesh->positions[b] - mesh->positions[a], mesh->positions[cc] - mesh->positions[a]);
    // The three normals are summed because on a rounded surface they differ from corner to corner;
    // the sum approximates the direction of the whole face.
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
      // The index is appended because shapes such as the sphere occur more than once and test
      // names must be unique within the suite.
      return std::string(PrimitiveShapeName(info.param.desc.shape)) + std::to_string(info.index);
    });

TEST(Primitives, FlatShapesFaceTheirDocumentedWay) {
  for (const Vector3& n : Primitives::Get({PrimitiveShape::Plane})->normals) EXPECT_EQ(n, Vector3(0, 1, 0));
  for (const Vector3& n : Primitives::Quad()->normals) EXPECT_EQ(n, Vector3(0, 0, -1));
}

TEST(Primitives, CacheSharesMeshesWithEqualParameters) {
  const MeshPtr a = Primitives::Box({1, 2, 3});
  // Reached by another route than Box(), so equal addresses show that the cache goes by the
  // parameters.
  const MeshPtr b = Primitives::Get({PrimitiveShape::Box, {1, 2, 3}});
  const MeshPtr c = Primitives::Box({1, 2, 4});
  EXPECT_EQ(a.get(), b.get());
  EXPECT_NE(a.get(), c.get());
}

// Round shapes and rounded boxes share a chain of coarser versions, each with fewer triangles,
// as many submeshes and the same bounds; shapes already that coarse, and hand-built meshes, have
// none.
TEST(Primitives, RoundShapesHaveCoarserVersionsWithTheSameBounds) {
  struct Case {
    PrimitiveDesc desc;
    int levels;  // coarser versions below the mesh
  };
  // The segment count decides how far a chain can go down: a sphere with 8 segments has one
  // coarser version and one with 4 has none, while a rounded box with 1 segment still has one.
  const Case cases[] = {
      {{PrimitiveShape::Sphere, {1, 2, 1}}, 2},          {{PrimitiveShape::Cylinder, {0.5f, 1, 0.5f}}, 2},
      {{PrimitiveShape::Capsule, {0.4f, 1.2f, 0.4f}}, 2}, {{PrimitiveShape::Cone}, 2},
      {{PrimitiveShape::Torus, {1, 1, 1}, 0.2f}, 2},      {{PrimitiveShape::RoundedBox, {1, 0.5f, 1}}, 2},
      {{PrimitiveShape::Sphere, {1, 1, 1}, 0.1f, 8}, 1}, {{PrimitiveShape::RoundedBox, {1, 1, 1}, 0.1f, 1}, 1},
      {{PrimitiveShape::Sphere, {1, 1, 1}, 0.1f, 4}, 0}, {{PrimitiveShape::Box}, 0},
      {{PrimitiveShape::Quad}, 0},
  };
  for (const Case& c : cases) {
    const MeshPtr mesh = Primitives::Get(c.desc);
    const std::string name = std::string(PrimitiveShapeName(c.desc.shape)) + " " + std::to_string(c.desc.segments);
    int levels = 0;
    // Triangle counts are compared with the next finer version, so they must fall at each link,
    // but submeshes and bounds with the top of the chain, so small differences cannot add up
    // unnoticed.
    for (const Mesh* finer = mesh.get(); finer->coarse; finer = finer->coarse.get(), ++levels) {
      const Mesh& coarse = *finer->coarse;
      EXPECT_LT(coarse.indices.size(), finer->indices.size()) << name;
      EXPECT_EQ(coarse.subMeshCount(), mesh->subMeshCount()) << name;
      EXPECT_NEAR(glm::distance(coarse.bounds().extents, mesh->bounds().extents), 0, 1e-4f) << name;
    }
    EXPECT_EQ(levels, c.levels) << name;
    EXPECT_EQ(mesh->coarse, Primitives::Get(c.desc)->coarse) << "shared through the cache";
  }
  EXPECT_EQ(Primitives::Build({PrimitiveShape::Sphere})->coarse, nullptr) << "an uncached mesh may be edited";
}

// Released shapes keep their bounds and chain and come back as they were: when drawn, level by
// level, or with every level when fetched again.
TEST(Primitives, ReleasedArraysAreMadeAgainTheSame) {
  const PrimitiveDesc desc{PrimitiveShape::Sphere, {1, 2, 1}};
  const MeshPtr held = Primitives::Get(desc);
  // Built outside the cache, so ReleaseArrays() leaves it alone and it can serve as the reference
  // for the rebuilt arrays.
  const std::shared_ptr<Mesh> fresh = Primitives::Build(desc);
  const MeshPtr coarse = held->coarse;
  ASSERT_NE(coarse, nullptr);
  // Kept to show later that rebuilding raises the version, which is how a copy uploaded earlier is
  // known to be out of date.
  const uint64_t version = held->version();
  Primitives::ReleaseArrays();
  EXPECT_FALSE(held->made());
  // The capacity is checked too, since clearing a vector empties it but keeps its allocation.
  EXPECT_TRUE(held->positions.empty() && held->positions.capacity() == 0) << "the memory goes";
  EXPECT_EQ(held->bounds().extents, fresh->bounds().extents);
  EXPECT_EQ(held->coarse, coarse);

  // 1000 pixels is large enough to select the finest version, and asking for it is what fills the
  // arrays again.
  const Mesh& drawn = held->DetailFor(1000);
  EXPECT_EQ(&drawn, held.get());
  EXPECT_EQ(drawn.positions, fresh->positions);
  EXPECT_EQ(drawn.normals, fresh->normals);
  EXPECT_EQ(drawn.uvs, fresh->uvs);
  EXPECT_EQ(drawn.indices, fresh->indices);
  EXPECT_GT(drawn.version(), version) << "uploaded again";
  EXPECT_FALSE(coarse->made()) << "not drawn yet";
  // Fetching returns the same object and also fills the levels below, unlike DetailFor(), which
  // fills only the one it picks.
  EXPECT_EQ(Primitives::Get(desc), held);
  EXPECT_FALSE(coarse->indices.empty()) << "a fetched mesh has its whole chain";
}

// Which version a primitive is drawn with at a size on screen. A rounded box keeps its rounding
// while the rounding spans a few pixels, however large the box; a thin round limb drops sides
// sooner than a ball of the same length.
TEST(Primitives, DetailFollowsWhatIsSeenOfTheShape) {
  struct Case {
    PrimitiveDesc desc;
    float pixelsAcross;
    PrimitiveDesc drawn;
  };
  // At 800 px across 8 units, one unit covers 100 px and the 0.01 rounding just 1 px, so a plain
  // box is expected despite the large size.
  const PrimitiveDesc floor{PrimitiveShape::RoundedBox, {8, 0.02f, 7}, 0.01f};
  // Taking its longest side of 0.6 as the size, the 0.12 rounding spans about 20, 6 and 2 px at
  // the three sizes tested: full rounding, one segment, then a plain box.
  const PrimitiveDesc body{PrimitiveShape::RoundedBox, {0.5f, 0.6f, 0.3f}, 0.12f};
  const PrimitiveDesc ball{PrimitiveShape::Sphere, Vector3(0.9f)};
  const PrimitiveDesc limb{PrimitiveShape::Capsule, {0.15f, 0.9f, 0.15f}};
  // Takes the description by value, so the original keeps its segment count and can be reused in
  // the table.
  const auto with = [](PrimitiveDesc d, int segments) {
    d.segments = segments;
    return d;
  };
  const Case cases[] = {
      {floor, 800, {PrimitiveShape::Box, floor.size}},  // a 1 px rounding on an 800 px slab
      {body, 100, body},
      {body, 30, with(body, 1)},
      {body, 10, {PrimitiveShape::Box, body.size}},
      {ball, 60, ball},
      {limb, 60, with(limb, 8)},
      {ball, 25, with(ball, 8)},
      {limb, 25, with(limb, 4)},
      {ball, 12, with(ball, 8)},  // four sides would read as a diamond
      {ball, 5, with(ball, 4)},
  };
  for (const Case& c : cases) {
    const Mesh& drawn = Primitives::Get(c.desc)->DetailFor(c.pixelsAcross);
    // Comparing addresses shows that a level in the chain is the same cached mesh as the one
    // fetched directly with fewer segments, not merely an equal one.
    EXPECT_EQ(&drawn, Primitives::Get(c.drawn).get())
        << PrimitiveShapeName(c.desc.shape) << " at " << c.pixelsAcross << " px: drew " << drawn.indices.size() / 3
        << " triangles";
  }
}

// Down a chain of versions, the first whose threshold the size reaches; a mesh without its own
// threshold needs nine pixels of the bounding square per triangle.
TEST(Mesh, DetailForWalksTheChainToTheFirstVersionTheSizeAllows) {
  // Build() and not Get(): the test rewires `coarse` and the thresholds, which on a cached mesh
  // would leak into other users.
  auto full = Primitives::Build({PrimitiveShape::Sphere});
  const Mesh& self = *full;
  EXPECT_EQ(&self.DetailFor(1), &self) << "no coarse version";
  auto middle = Primitives::Build({PrimitiveShape::Sphere, {1, 1, 1}, 0.1f, 8});
  auto least = Primitives::Build({PrimitiveShape::Sphere, {1, 1, 1}, 0.1f, 4});
  full->coarse = middle;
  // The size at which each triangle has nine pixels of the square: 100 triangles, for example,
  // would need sqrt(900) = 30 px. Twice and half that value lie clearly on either side.
  const float byTriangles = std::sqrt(9 * float(full->indices.size() / 3));
  EXPECT_EQ(&self.DetailFor(2 * byTriangles), &self);
  EXPECT_EQ(&self.DetailFor(0.5f * byTriangles), middle.get());
  // With these limits the full mesh serves 100 px and up, the middle one 40 to just under 100, and
  // the last everything below, down to 0. A size equal to the limit stays with the finer mesh.
  full->coarseBelow = 100;
  middle->coarseBelow = 40;
  middle->coarse = least;
  const struct {
    float pixels;
    const Mesh* drawn;
  } cases[] = {{150, full.get()}, {100, full.get()}, {99, middle.get()}, {40, middle.get()}, {39, least.get()}, {0, least.get()}};
  for (const auto& c : cases) EXPECT_EQ(&self.DetailFor(c.pixels), c.drawn) << c.pixels << " px";
  auto split = Primitives::Build({PrimitiveShape::Sphere, {1, 1, 1}, 0.1f, 8});
  // The same triangles cut into two ranges of start and count, so that only the number of
  // submeshes differs from the full mesh.
  split->submeshes = {{0, 3}, {3, uint32_t(split->indices.size() - 3)}};
  full->coarse = split;
  EXPECT_EQ(&self.DetailFor(1), &self) << "a coarse version with other submeshes would take other materials";
}

// A level made on demand stays empty until DetailFor picks it, is then made once, and keeps the
// bounds it was given; levels the walk only passes are not made.
TEST(Mesh, LevelsMadeOnDemandAreMadeWhenFirstPickedAndOnce) {
  const Bounds box{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
  int fullMade = 0, coarseMade = 0;
  // Makes a fill function that counts its own calls. The counter is passed and captured by
  // reference, so the test's local variables see each call.
  const auto filler = [](int& count) {
    return [&count](Mesh& m) {
      ++count;
      const MeshPtr source = Primitives::Build({PrimitiveShape::Box});
      m.positions = source->positions;
      m.indices = source->indices;
    };
  };
  auto full = std::make_shared<Mesh>();
  auto coarse = std::make_shared<Mesh>();
  full->MakeOnDemand(box, filler(fullMade));
  coarse->MakeOnDemand(box, filler(coarseMade));
  full->coarse = coarse;
  full->coarseBelow = 100;
  // The bounds passed to MakeOnDemand() can be used without running the fill function, which the
  // later check of fullMade confirms.
  EXPECT_EQ(full->bounds().extents, box.extents) << "known before the arrays";
  const uint64_t before = coarse->version();

  const Mesh& small = full->DetailFor(10);
  EXPECT_EQ(&small, coarse.get());
  EXPECT_EQ(coarseMade, 1);
  EXPECT_EQ(fullMade, 0) << "passed over, not drawn";
  EXPECT_FALSE(full->made());
  // A box has 6 faces of two triangles, and 12 * 3 = 36 indices.
  EXPECT_EQ(small.indices.size(), 36u);
  EXPECT_GT(small.version(), before) << "a back end that saw it empty uploads it again";
  // Sizes below the limit of 100 all pick the coarse mesh again; its counter must stay at 1.
  for (float pixels : {10.0f, 50.0f, 99.0f}) full->DetailFor(pixels);
  // Makes the full mesh directly; the DetailFor(500) that follows finds it filled and must not run
  // the function a second time.
  full->Made();
  EXPECT_EQ(&full->DetailFor(500), full.get());
  EXPECT_EQ(coarseMade, 1);
  EXPECT_EQ(fullMade, 1);
}

TEST(Primitives, ShapeNamesRoundTrip) {
  // Relies on HexPrism being the last value of the enumeration; a shape added after it is covered
  // only if this limit moves too.
  for (int i = 0; i <= int(PrimitiveShape::HexPrism); ++i) {
    PrimitiveShape s{};
    ASSERT_TRUE(ParsePrimitiveShape(PrimitiveShapeName(PrimitiveShape(i)), s));
    EXPECT_EQ(int(s), i);
  }
  PrimitiveShape s{};
  EXPECT_FALSE(ParsePrimitiveShape("teapot", s));
}

TEST(Bounds, TransformedEnclosesRotatedCorners) {
  // Centre and half sizes, with three different extents so that a swap of axes shows. A quarter
  // turn about y carries the centre from x = 1 to z = -1 and exchanges the x and z extents, giving
  // 0.25 and 1.
  const Bounds b{{1, 0, 0}, {1, 0.5f, 0.25f}};
  const Matrix4x4 m = glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
  const Bounds t = b.Transformed(m);
  EXPECT_NEAR(t.center.z, -1, 1e-5f);
  EXPECT_NEAR(t.extents.x, 0.25f, 1e-5f);
  EXPECT_NEAR(t.extents.z, 1, 1e-5f);
}

}  // namespace
}  // namespace engine
