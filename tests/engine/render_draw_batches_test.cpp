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

// The GPU's copy of the merged vertex store, kept as the renderer keeps it. A new size starts
// it over with vertices no item has, so a draw that reads what was not written again shows.
struct StoreMirror final : MergedVertexStore {
  std::vector<MergedVertex> vertices;
  size_t uploaded = 0;  // by the last build

  void Resize(uint32_t capacity) override { vertices.assign(capacity, {{-1e9f, -1e9f, -1e9f}, {}, {}}); }
  void Write(uint32_t at, std::span<const MergedVertex> placed) override {
    ASSERT_LE(at + placed.size(), vertices.size());
    ASSERT_LE(placed.size(), DrawBatches::kWriteVertices);
    std::copy(placed.begin(), placed.end(), vertices.begin() + at);
    uploaded += placed.size();
  }
  void Build(DrawBatches& b, const DrawList& list, const LightingInputs& light, bool fog, const ShellView& view = {}) {
    uploaded = 0;
    b.Build(list, light, fog, view, this);
  }
  // What the merged draws read, in index order.
  std::vector<MergedVertex> Drawn(const DrawBatches& b) const {
    std::vector<MergedVertex> out;
    for (uint32_t i : b.indices()) out.push_back(vertices.at(i));
    return out;
  }
};

Color Unpacked(const MergedVertex& v) {
  return {v.color[0] / 255.0f, v.color[1] / 255.0f, v.color[2] / 255.0f, v.color[3] / 255.0f};
}

// Merged colours keep eight bits a channel.
constexpr float kColorStep = 0.5f / 255 + 1e-6f;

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

// Shells are culled the other way and flat, so they merge with each other only.
TEST_F(DrawBatchesTest, OutlineShellsMergeWithEachOtherOnly) {
  const auto mesh = Quad(), big = Quad(DrawBatches::kMaxMergedVertices);
  const MaterialPtr m = Make();
  DrawList list;
  DrawItem shell = Item(*mesh, *m), bigShell = Item(*big, *m);
  shell.outline = bigShell.outline = true;
  list.Add(Item(*mesh, *m));
  list.Add(shell);
  list.Add(shell);
  list.Add(bigShell);
  list.Add(Item(*mesh, *m));
  DrawBatches batches;
  batches.Build(list, light, true);
  EXPECT_EQ(KindsOf(batches), (std::vector<std::pair<K, uint32_t>>{{K::Merged, 1}, {K::Merged, 2}, {K::Single, 1}, {K::Merged, 1}}));
  EXPECT_FALSE(batches.batches()[1].fog) << "shells are flat colour";
}

// A shell stands out of its item by the outline's width in pixels, wherever the camera is,
// at the item's own depth, in the outline's colour.
TEST_F(DrawBatchesTest, ShellsArePushedOutByTheirWidthInPixelsForEachView) {
  const auto mesh = Quad();
  mesh->normals.assign(4, {1, 0, 0});  // sideways: the push shows along +x on screen
  const MaterialPtr m = Make();
  DrawItem shell = Item(*mesh, *m, {0, 0, 0});
  shell.outline = true;
  shell.outlineWidth = 3;
  shell.outlineColor = {1, 0.5f, 0, 1};
  const Vector2 viewport{800, 600};
  const Matrix4x4 projection = glm::perspectiveLH(glm::radians(60.0f), 800.0f / 600, 0.1f, 100.0f);
  DrawBatches batches;
  StoreMirror store;
  for (float distance : {5.0f, 20.0f}) {
    const Matrix4x4 vp = projection * glm::lookAtLH(Vector3(0.5f, 0.5f, -distance), Vector3(0.5f, 0.5f, 0), Vector3(0, 1, 0));
    DrawList list;
    list.Add(shell);
    store.Build(batches, list, light, false, {vp, viewport});
    const std::vector<MergedVertex> drawn = store.Drawn(batches);
    ASSERT_EQ(drawn.size(), 6u);
    const auto screen = [&](const Vector3& p) {
      const Vector4 c = vp * Vector4(p, 1);
      return Vector3((Vector2(c) / c.w * 0.5f + 0.5f) * viewport, c.z / c.w);
    };
    for (size_t k = 0; k < drawn.size(); ++k) {
      const Vector3 pushed = screen(drawn[k].position), item = screen(mesh->positions[mesh->indices[k]]);
      EXPECT_NEAR(glm::distance(Vector2(pushed), Vector2(item)), 3, 1e-2f) << distance << " vertex " << k;
      EXPECT_NEAR(pushed.z, item.z, 1e-5f) << distance << " vertex " << k;
    }
    EXPECT_EQ(Unpacked(drawn[0]), Color(1, 128 / 255.0f, 0, 1));
  }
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
  StoreMirror store;
  store.Build(batches, items(red, blue), light, false);
  ASSERT_EQ(batches.batches().size(), 1u);
  EXPECT_EQ(store.Drawn(batches).front().position.z, 1) << "the near blue quad first";
  EXPECT_EQ(Unpacked(store.Drawn(batches).front()), Color(0, 0, 1, 1));
  store.Build(batches, items(glass, glass), light, false);
  EXPECT_EQ(store.Drawn(batches).front().position.z, 9) << "blended items keep their order";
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
  StoreMirror store;
  store.Build(batches, list, light, false);
  ASSERT_EQ(store.uploaded, 7u) << "each item brings the vertices its submesh reaches";
  EXPECT_EQ(batches.indices(), (std::vector<uint32_t>{0, 2, 1, 0, 3, 2, 4, 6, 5}));

  const Vector3 normal = glm::mat3(turned.model) * Vector3(0, 0, -1);
  const Vector3 corner = Vector3(turned.model * Vector4(Vector3(1, 0, 0) + Vector3(0, 0, -0.5f), 1));
  const MergedVertex& v = store.vertices[1];
  EXPECT_NEAR(glm::distance(v.position, corner), 0, 1e-5f);
  const Color half{tint.r * 0.5f, tint.g * 0.5f, tint.b * 0.5f, 1};
  const Color want = ShadeLit(half, glow, normal, light), got = Unpacked(v);
  EXPECT_NEAR(got.r, want.r, kColorStep);
  EXPECT_NEAR(got.g, want.g, kColorStep);
  EXPECT_NEAR(got.b, want.b, kColorStep);
  EXPECT_NEAR(Unpacked(store.vertices[3]).a, 0.5f, kColorStep) << "vertex alpha is kept";
  EXPECT_NEAR(glm::distance(store.vertices[4].position, Vector3(5, 5, 3)), 0, 1e-5f);
}

// Vertices are kept between builds for what stands still; whatever changes must show.
TEST_F(DrawBatchesTest, MovedRecolouredOrEditedItemsAreMergedAnew) {
  auto mesh = Quad();
  const MaterialPtr m = Make({1, 1, 1, 1});
  m->lit = false;
  DrawBatches batches;
  StoreMirror store;
  const auto firstVertex = [&](const DrawItem& item) {
    DrawList list;
    list.Add(item);
    store.Build(batches, list, light, false);
    return store.Drawn(batches).at(0);
  };
  DrawItem item = Item(*mesh, *m, {1, 0, 0});
  EXPECT_EQ(firstVertex(item).position, Vector3(1, 0, 0));
  item.model = glm::translate(Matrix4x4(1.0f), Vector3(2, 0, 0));
  EXPECT_EQ(firstVertex(item).position, Vector3(2, 0, 0)) << "moved";
  m->SetColor({0, 1, 0, 1});
  EXPECT_EQ(Unpacked(firstVertex(item)), Color(0, 1, 0, 1)) << "recoloured";
  mesh->positions[0] = {0, -1, 0};
  mesh->MarkChanged();
  EXPECT_EQ(firstVertex(item).position, Vector3(2, -1, 0)) << "mesh edited";
  m->lit = true;
  const Color lit = Unpacked(firstVertex(item));
  light.lightColor = {0, 0, 0, 1};
  EXPECT_NE(Unpacked(firstVertex(item)), lit) << "light changed";
}

// What stands still is uploaded once; a build uploads only what it placed anew, and the draws
// read the moved item where it went and the others where they stayed.
TEST_F(DrawBatchesTest, StandingItemsStayInTheStoreAndAMovedOneAloneIsPlacedAgain) {
  const auto mesh = Quad();
  const MaterialPtr m = Make();
  m->lit = false;
  std::vector<DrawItem> items = {Item(*mesh, *m, {0, 0, 0}), Item(*mesh, *m, {0, 5, 0}), Item(*mesh, *m, {0, 9, 0})};
  DrawBatches batches;
  StoreMirror store;
  const auto build = [&] {
    DrawList list;
    for (const DrawItem& i : items) list.Add(i);
    store.Build(batches, list, light, false);
    return batches.indices();
  };
  const std::vector<uint32_t> first = build();
  EXPECT_EQ(store.uploaded, 12u);
  EXPECT_EQ(build(), first) << "the same draws";
  EXPECT_EQ(store.uploaded, 0u) << "nothing changed, nothing uploaded";

  items[1].model = glm::translate(Matrix4x4(1.0f), Vector3(0, 7, 0));
  const std::vector<uint32_t> moved = build();
  EXPECT_EQ(store.uploaded, 4u) << "only the moved quad";
  ASSERT_EQ(moved.size(), first.size());
  for (size_t k : {0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 17}) EXPECT_EQ(moved[k], first[k]) << "index " << k;
  const std::vector<MergedVertex> drawn = store.Drawn(batches);
  EXPECT_EQ(drawn[0].position, Vector3(0, 0, 0));
  EXPECT_EQ(drawn[6].position, Vector3(0, 7, 0));
  EXPECT_EQ(drawn[12].position, Vector3(0, 9, 0));
}

// Blended items draw in the list's order whatever their places in the store.
TEST_F(DrawBatchesTest, BlendedItemsKeepTheListsOrderWhenOneIsPlacedAgain) {
  const auto mesh = Quad();
  const MaterialPtr glass = Make({1, 1, 1, 0.5f}, BlendMode::Transparent);
  std::vector<DrawItem> items = {Item(*mesh, *glass, {0, 0, 9}), Item(*mesh, *glass, {0, 0, 5}),
                                 Item(*mesh, *glass, {0, 0, 1})};
  items[0].viewDepth = 1;  // a near depth does not reorder blended items
  DrawBatches batches;
  StoreMirror store;
  for (float x : {0.0f, 3.0f}) {
    items[0].model = glm::translate(Matrix4x4(1.0f), Vector3(x, 0, 9));
    DrawList list;
    for (const DrawItem& i : items) list.Add(i);
    store.Build(batches, list, light, false);
    const std::vector<MergedVertex> drawn = store.Drawn(batches);
    ASSERT_EQ(drawn.size(), 18u);
    EXPECT_EQ(drawn[0].position, Vector3(x, 0, 9));
    EXPECT_EQ(drawn[6].position.z, 5);
    EXPECT_EQ(drawn[12].position.z, 1);
  }
}

// A moved item is a new one to the store: what moves every build must give its old places back
// soon, and a store too small grows, with everything the draws read uploaded into it again.
TEST_F(DrawBatchesTest, TheStoreNeitherFillsWithWhatMovesNorLosesWhatItHeldWhenItGrows) {
  const auto mesh = Quad(996);
  mesh->indices.insert(mesh->indices.end(), {3, 3, 999});  // a degenerate triangle: a thousand vertices placed
  const MaterialPtr m = Make();
  m->lit = false;
  DrawBatches batches;
  StoreMirror store;
  size_t uploaded = 0;
  for (int frame = 0; frame < 40; ++frame) {
    DrawList list;
    list.Add(Item(*mesh, *m, {0, 0, 0}));
    list.Add(Item(*mesh, *m, {float(frame), 1, 0}));
    store.Build(batches, list, light, false);
    uploaded += store.uploaded;
    ASSERT_EQ(store.Drawn(batches)[9].position, Vector3(frame, 1, 0)) << frame;
  }
  EXPECT_EQ(batches.storeCapacity(), DrawBatches::kMinStoreVertices) << "40 thousand vertices moved through it";
  EXPECT_EQ(uploaded, 41000u) << "the standing one once, the moving one every build";

  constexpr int kMany = 20;
  const auto many = [&] {
    DrawList list;
    for (int k = 0; k < kMany; ++k) list.Add(Item(*mesh, *m, {float(k), 2, 0}));
    store.Build(batches, list, light, false);
  };
  many();
  EXPECT_GE(batches.storeCapacity(), kMany * 1000u);
  const std::vector<MergedVertex> drawn = store.Drawn(batches);
  ASSERT_EQ(drawn.size(), kMany * 9u);
  for (int k = 0; k < kMany; ++k) EXPECT_EQ(drawn[k * 9 + 8].position, Vector3(Vector3(k, 2, 0) + mesh->positions[999])) << k;
  many();
  EXPECT_EQ(store.uploaded, 0u) << "the grown store keeps what it holds";
}

}  // namespace
}  // namespace engine
