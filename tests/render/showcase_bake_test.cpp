#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "showcase/static_batch.h"

namespace engine {
namespace {

MeshRenderer* Part(GameObject& root, const char* name, const Vector3& at, const Vector3& scale, const Color& color) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&root.transform(), false);
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalScale(scale);
  go->AddComponent<MeshFilter>()->SetPrimitive({PrimitiveShape::Box, {0.5f, 0.5f, 0.5f}});
  MeshRenderer* r = go->AddComponent<MeshRenderer>();
  r->material()->SetColor(color);
  return r;
}

TEST(ShowcaseBake, PlainPartsBecomeOneMeshInRootSpaceOthersKeepTheirDraws) {
  Runtime runtime;
  GameObject* root = GameObject::Create("cell");
  root->transform().SetPosition({10, 0, 0});
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
  MeshRenderer* left = Part(*root, "left", {-1, 0, 0}, {1, 1, 1}, red);
  MeshRenderer* mirrored = Part(*root, "mirrored", {1, 0, 0}, {-1, 1, 1}, green);
  MeshRenderer* glowing = Part(*root, "glowing", {0, 1, 0}, {1, 1, 1}, red);
  glowing->material()->SetColor("_EmissionColor", red);
  MeshRenderer* glass = Part(*root, "glass", {0, -1, 0}, {1, 1, 1}, red);
  glass->material()->blendMode = BlendMode::Transparent;

  EXPECT_EQ(showcase::BakeStaticParts(*root), 2);
  EXPECT_FALSE(left->enabled());
  EXPECT_FALSE(mirrored->enabled());
  EXPECT_TRUE(glowing->enabled()) << "emission needs its own material";
  EXPECT_TRUE(glass->enabled()) << "so does blending";

  Transform* baked = root->transform().Find("Baked");
  ASSERT_NE(baked, nullptr);
  const Mesh& mesh = *baked->GetComponent<MeshFilter>()->mesh();
  EXPECT_EQ(mesh.positions.size(), 2 * left->GetComponent<MeshFilter>()->mesh()->positions.size());
  EXPECT_NEAR(mesh.bounds().center.x, 0, 1e-5f) << "in the root's space, not the world's";
  EXPECT_NEAR(mesh.bounds().extents.x, 1.25f, 1e-5f);
  for (size_t i = 0; i < mesh.positions.size(); ++i)
    EXPECT_EQ(mesh.colors[i], mesh.positions[i].x < 0 ? red : green) << "colour carried per vertex";
  // Front faces wind around their outward normals, the mirrored part's too.
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                  c = mesh.positions[mesh.indices[i + 2]];
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), mesh.normals[mesh.indices[i]]), 0) << "triangle " << i / 3;
  }
  EXPECT_EQ(showcase::BakeStaticParts(*root), 0) << "nothing left to bake";
}

TEST(ShowcaseBake, RoundPartsBakeACoarseVersionTooWithTheSameBounds) {
  Runtime runtime;
  GameObject* root = GameObject::Create("cell");
  MeshRenderer* box = Part(*root, "box", {-1, 0, 0}, {1, 1, 1}, Color::White());
  MeshRenderer* ball = Part(*root, "ball", {1, 0, 0}, {1, 1, 1}, Color::White());
  ball->GetComponent<MeshFilter>()->SetPrimitive({PrimitiveShape::Sphere});
  ASSERT_EQ(showcase::BakeStaticParts(*root), 2);
  const Mesh& mesh = *root->transform().Find("Baked")->GetComponent<MeshFilter>()->mesh();
  ASSERT_NE(mesh.coarse, nullptr);
  const Mesh& coarse = *mesh.coarse;
  const Mesh& boxMesh = *box->GetComponent<MeshFilter>()->mesh();
  const Mesh& ballMesh = *ball->GetComponent<MeshFilter>()->mesh();
  EXPECT_EQ(mesh.indices.size(), boxMesh.indices.size() + ballMesh.indices.size());
  EXPECT_EQ(coarse.indices.size(), boxMesh.indices.size() + ballMesh.coarse->indices.size());
  EXPECT_EQ(coarse.colors.size(), coarse.positions.size());
  EXPECT_NEAR(glm::distance(coarse.bounds().center, mesh.bounds().center), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(coarse.bounds().extents, mesh.bounds().extents), 0, 1e-4f);
}

// Each baked level is made for a size on screen and takes every part at the detail that part
// would have at that size: a large part keeps its sides where a small one is at its coarsest.
TEST(ShowcaseBake, BakedLevelsTakeEachPartAtTheDetailItsShareOfTheModelAllows) {
  Runtime runtime;
  GameObject* root = GameObject::Create("cell");
  MeshRenderer* big = Part(*root, "big", {0, 0, 0}, {1, 1, 1}, Color::White());
  big->GetComponent<MeshFilter>()->SetPrimitive({PrimitiveShape::Sphere});
  MeshRenderer* small = Part(*root, "small", {0, 0.6f, 0}, {1, 1, 1}, Color::White());
  small->GetComponent<MeshFilter>()->SetPrimitive({PrimitiveShape::Sphere, Vector3(0.02f)});
  const Mesh& bigMesh = *big->GetComponent<MeshFilter>()->mesh();
  const Mesh& smallMesh = *small->GetComponent<MeshFilter>()->mesh();
  const auto coarsest = [](const Mesh& m) {
    const Mesh* c = &m;
    while (c->coarse) c = c->coarse.get();
    return c->indices.size();
  };
  ASSERT_EQ(showcase::BakeStaticParts(*root), 2);
  const Mesh& mesh = *root->transform().Find("Baked")->GetComponent<MeshFilter>()->mesh();

  for (const Mesh* finer = &mesh; finer->coarse; finer = finer->coarse.get()) {
    const Mesh& level = *finer->coarse;
    EXPECT_LT(level.indices.size(), finer->indices.size()) << level.name;
    EXPECT_EQ(level.colors.size(), level.positions.size()) << level.name;
    EXPECT_NEAR(glm::distance(level.bounds().extents, mesh.bounds().extents), 0, 1e-4f) << level.name;
  }
  EXPECT_EQ(&mesh.DetailFor(1000), &mesh) << "large on screen: every part in full";
  EXPECT_EQ(mesh.DetailFor(200).indices.size(), bigMesh.indices.size() + coarsest(smallMesh))
      << "the big ball spans some 190 px, the small one 4";
  const Mesh* last = &mesh;
  while (last->coarse) last = last->coarse.get();
  EXPECT_EQ(&mesh.DetailFor(5), last);
  EXPECT_LT(last->indices.size(), bigMesh.coarse->indices.size() + coarsest(smallMesh) + 1)
      << "a level for a few dozen pixels takes even the big ball coarse";
}

}  // namespace
}  // namespace engine
