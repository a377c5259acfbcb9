#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/draw_batches.h"
#include "engine/render/light.h"
#include "engine/render/texture.h"
#include "engine/runtime.h"

namespace engine {
namespace {

// A quad facing -z, lying in z = 0, vertices (0,0) (1,0) (1,1) (0,1).
std::shared_ptr<Mesh> Quad(size_t extraVertices = 0) {
  auto m = std::make_shared<Mesh>();
  m->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  m->normals.assign(4, {0, 0, -1});
  m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m->indices = {0, 2, 1, 0, 3, 2};
  m->positions.resize(4 + extraVertices);
  m->normals.resize(4 + extraVertices, {0, 0, -1});
  m->uvs.resize(4 + extraVertices);
  return m;
}

class DrawBatchesTest : public ::testing::Test {
 protected:
  DrawItem Item(const Mesh& mesh, const Material& material, Vector3 at = {0, 0, 0}) {
    DrawItem i;
    i.mesh = &mesh;
    i.material = &material;
    i.submesh = {0, uint32_t(mesh.indices.size())};
    i.model = glm::translate(Matrix4x4(1.0f), at);
    return i;
  }
  static MaterialPtr Make(Color c = Color::White(), BlendMode blend = BlendMode::Opaque) {
    auto m = std::make_shared<Material>("m", c);
    m->blendMode = blend;
    return m;
  }
  std::vector<std::pair<DrawBatch::Kind, uint32_t>> KindsOf(const DrawBatches& b) {
    std::vector<std::pair<DrawBatch::Kind, uint32_t>> got;
    for (const DrawBatch& d : b.batches()) got.emplace_back(d.kind, d.itemCount);
    return got;
  }

  Runtime runtime;
  LightingInputs light{{0, 0, 1}, {0.6f, 0.6f, 0.6f, 1}, {0.3f, 0.3f, 0.3f, 1}};
};

using K = DrawBatch::Kind;

TEST_F(DrawBatchesTest, ItemsInOneStateMergeAndEachChangeOfStateStartsANewDraw) {
  const auto small = Quad(), other = Quad(), big = Quad(DrawBatches::kMaxMergedVertices);
  Texture atlas(2, 2), picture(2, 2);
  const MaterialPtr red = Make({1, 0, 0, 1}), green = Make({0, 1, 0, 1}), glass = Make({1, 1, 1, 0.5f}, BlendMode::Transparent),
                    add = Make({1, 1, 1, 1}, BlendMode::Additive), unlit = Make(), textA = Make(), textB = Make(),
                    textPicture = Make(), textGlow = Make();
  unlit->lit = false;
  for (const MaterialPtr& m : {textA, textB, textGlow}) m->SetMainTexture(&atlas);
  textPicture->SetMainTexture(&picture);
  textGlow->SetColor("_EmissionColor", {0.2f, 0, 0, 1});
  green->SetColor("_EmissionColor", {0, 0.3f, 0, 1});
  for (const MaterialPtr& m : {glass, add, textA, textB, textPicture, textGlow}) m->blendMode = BlendMode::Transparent;
  add->blendMode = BlendMode::Additive;

  struct Case {
    const char* what;
    std::vector<std::pair<const Mesh*, const Material*>> items;
    bool fog;
    std::vector<std::pair<K, uint32_t>> want;
  };
  const Case cases[] = {
      {"colours, meshes and emission of untextured items go into the vertices",
       {{small.get(), red.get()}, {other.get(), green.get()}, {small.get(), unlit.get()}}, false, {{K::Merged, 3}}},
      {"blending splits", {{small.get(), red.get()}, {small.get(), glass.get()}, {small.get(), add.get()}}, false,
       {{K::Merged, 1}, {K::Merged, 1}, {K::Merged, 1}}},
      {"one texture merges, another texture or a textured emission splits",
       {{small.get(), textA.get()}, {other.get(), textB.get()}, {small.get(), textPicture.get()}, {small.get(), textGlow.get()}},
       false, {{K::Merged, 2}, {K::Merged, 1}, {K::Merged, 1}}},
      {"with fog, lit and unlit items differ", {{small.get(), red.get()}, {small.get(), unlit.get()}, {other.get(), unlit.get()}},
       true, {{K::Merged, 1}, {K::Merged, 2}}},
      {"copies of a large mesh are instanced, a lone one drawn alone",
       {{big.get(), red.get()}, {big.get(), red.get()}, {big.get(), red.get()}, {big.get(), green.get()}, {small.get(), red.get()}},
       false, {{K::Instanced, 3}, {K::Single, 1}, {K::Merged, 1}}},
  };
  for (const Case& c : cases) {
    DrawList list;
    for (const auto& [mesh, material] : c.items) list.Add(Item(*mesh, *material));
    DrawBatches batches;
    batches.Build(list, light, c.fog);
    EXPECT_EQ(KindsOf(batches), c.want) << c.what;
  }
}

TEST_F(DrawBatchesTest, OutlineShellsDrawAlone) {
  const auto mesh = Quad();
  const MaterialPtr m = Make();
  DrawList list;
  DrawItem shell = Item(*mesh, *m);
  shell.outline = true;
  list.Add(Item(*mesh, *m));
  list.Add(shell);
  list.Add(Item(*mesh, *m));
  DrawBatches batches;
  batches.Build(list, light, false);
  EXPECT_EQ(KindsOf(batches), (std::vector<std::pair<K, uint32_t>>{{K::Merged, 1}, {K::Single, 1}, {K::Merged, 1}}));
}

// A merged draw holds many materials, so its opaque items go strictly nearest first; blended
// ones keep the list's back-to-front order.
TEST_F(DrawBatchesTest, OpaqueItemsOfAMergedDrawGoNearestFirst) {
  const auto mesh = Quad();
  const MaterialPtr red = Make({1, 0, 0, 1}), blue = Make({0, 0, 1, 1}), glass = Make({1, 1, 1, 0.5f}, BlendMode::Transparent);
  for (const MaterialPtr& m : {red, blue, glass}) m->lit = false;
  const auto items = [&](const MaterialPtr& a, const MaterialPtr& b) {
    DrawList list;
    DrawItem far = Item(*mesh, *a, {0, 0, 9}), near = Item(*mesh, *b, {0, 0, 1});
    far.viewDepth = 9;
    near.viewDepth = 1;
    list.Add(far);
    list.Add(near);
    return list;
  };
  DrawBatches batches;
  batches.Build(items(red, blue), light, false);
  ASSERT_EQ(batches.batches().size(), 1u);
  EXPECT_EQ(batches.vertices().front().position.z, 1) << "the near blue quad first";
  EXPECT_EQ(batches.vertices().front().color, Color(0, 0, 1, 1));
  batches.Build(items(glass, glass), light, false);
  EXPECT_EQ(batches.vertices().front().position.z, 9) << "blended items keep their order";
}

// The merged vertices are what the mesh shader would have drawn: placed by the model matrix,
// pushed along the normals by the bulge, tinted by material and vertex colour, lit as ShadeLit.
TEST_F(DrawBatchesTest, MergedVerticesArePlacedTintedAndLitAsTheShaderWould) {
  auto mesh = Quad();
  mesh->colors = {{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {1, 1, 1, 0.5f}};
  // A second submesh after the quad: its own vertices only, indices counted from the merged start.
  mesh->positions.insert(mesh->positions.end(), {{5, 5, 0}, {6, 5, 0}, {6, 6, 0}});
  mesh->normals.insert(mesh->normals.end(), 3, {0, 0, -1});
  mesh->uvs.resize(mesh->positions.size());
  mesh->colors.insert(mesh->colors.end(), 3, {1, 1, 1, 1});
  mesh->indices.insert(mesh->indices.end(), {4, 6, 5});
  const Color tint{0.8f, 0.4f, 0.2f, 1}, glow{0.1f, 0.1f, 0.1f, 1};
  const MaterialPtr m = Make(tint);
  m->SetColor("_EmissionColor", glow);

  DrawItem turned = Item(*mesh, *m, {10, 0, 0});
  turned.model = glm::rotate(turned.model, glm::radians(90.0f), Vector3(0, 1, 0));
  turned.submesh = {0, 6};
  turned.inflate = 0.5f;
  DrawItem second = Item(*mesh, *m, {0, 0, 3});
  second.submesh = {6, 3};
  DrawList list;
  list.Add(turned);
  list.Add(second);
  DrawBatches batches;
  batches.Build(list, light, false);
  ASSERT_EQ(batches.vertices().size(), 7u) << "each item brings the vertices its submesh reaches";
  EXPECT_EQ(batches.indices(), (std::vector<uint32_t>{0, 2, 1, 0, 3, 2, 4, 6, 5}));

  const Vector3 normal = glm::mat3(turned.model) * Vector3(0, 0, -1);
  const Vector3 corner = Vector3(turned.model * Vector4(Vector3(1, 0, 0) + Vector3(0, 0, -0.5f), 1));
  const MergedVertex& v = batches.vertices()[1];
  EXPECT_NEAR(glm::distance(v.position, corner), 0, 1e-5f);
  const Color half{tint.r * 0.5f, tint.g * 0.5f, tint.b * 0.5f, 1};
  const Color want = ShadeLit(half, glow, normal, light);
  EXPECT_NEAR(v.color.r, want.r, 1e-5f);
  EXPECT_NEAR(v.color.g, want.g, 1e-5f);
  EXPECT_NEAR(v.color.b, want.b, 1e-5f);
  EXPECT_FLOAT_EQ(batches.vertices()[3].color.a, 0.5f) << "vertex alpha is kept";
  EXPECT_NEAR(glm::distance(batches.vertices()[4].position, Vector3(5, 5, 3)), 0, 1e-5f);
}

// Vertices are kept between builds for what stands still; whatever changes must show.
TEST_F(DrawBatchesTest, MovedRecolouredOrEditedItemsAreMergedAnew) {
  auto mesh = Quad();
  const MaterialPtr m = Make({1, 1, 1, 1});
  m->lit = false;
  DrawBatches batches;
  const auto firstVertex = [&](const DrawItem& item) {
    DrawList list;
    list.Add(item);
    batches.Build(list, light, false);
    return batches.vertices().at(0);
  };
  DrawItem item = Item(*mesh, *m, {1, 0, 0});
  EXPECT_EQ(firstVertex(item).position, Vector3(1, 0, 0));
  item.model = glm::translate(Matrix4x4(1.0f), Vector3(2, 0, 0));
  EXPECT_EQ(firstVertex(item).position, Vector3(2, 0, 0)) << "moved";
  m->SetColor({0, 1, 0, 1});
  EXPECT_EQ(firstVertex(item).color, Color(0, 1, 0, 1)) << "recoloured";
  mesh->positions[0] = {0, -1, 0};
  mesh->MarkChanged();
  EXPECT_EQ(firstVertex(item).position, Vector3(2, -1, 0)) << "mesh edited";
  m->lit = true;
  const Color lit = firstVertex(item).color;
  light.lightColor = {0, 0, 0, 1};
  EXPECT_NE(firstVertex(item).color, lit) << "light changed";
}

}  // namespace
}  // namespace engine
