/*
 * Lays out short strings as 3D text and checks the mesh and the draw item that come from them.
 * Changing the text, size or alignment must show in the next call to mesh() or Collect without any
 * explicit rebuild. The second test makes the shared glyph atlas replace its texture between two
 * collections, and the unchanged label must follow it.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/text/glyph_atlas.h"

namespace engine {
namespace {

TEST(TextMesh3D, LaysOutGlyphQuadsCentredAndScaledFacingMinusZ) {
  Runtime runtime;
  auto* t = GameObject::Create("price")->AddComponent<TextMesh3D>();
  t->text = "$ 12";
  t->fontSize = 2;
  const Mesh& m = t->mesh();
  // Each glyph is a quad of 4 vertices and 6 indices, so three glyphs make 12 and 18.
  ASSERT_EQ(m.positions.size(), 12u) << "three glyphs; the space draws nothing";
  EXPECT_EQ(m.indices.size(), 18u);
  EXPECT_NEAR(m.bounds().center.x, 0, 0.15f) << "middle-centre alignment";
  EXPECT_GT(m.bounds().size().y, 1.0f);
  EXPECT_LT(m.bounds().size().y, 2.6f) << "about an em of the font size";
  for (const Vector3& n : m.normals) EXPECT_EQ(n, Vector3(0, 0, -1));
  const Vector3 a = m.positions[m.indices[0]], b = m.positions[m.indices[1]], c = m.positions[m.indices[2]];
  EXPECT_LT(glm::cross(b - a, c - a).z, 0) << "wound to face -z";

  // Copied as a number before the size changes, since m refers to the label's mesh and not to a
  // snapshot of it.
  const float width = m.bounds().size().x;
  t->fontSize = 1;
  EXPECT_NEAR(t->mesh().bounds().size().x, width / 2, 1e-3f) << "a changed size rebuilds";
  t->alignment = TextAnchor::MiddleLeft;
  EXPECT_GT(t->mesh().bounds().min().x, -0.01f);

  Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
  DrawList list;
  t->Collect(RenderView::Of(*cam), list);
  ASSERT_EQ(list.items().size(), 1u);
  EXPECT_EQ(list.items()[0].pass, DrawPass::Transparent);
  EXPECT_NE(list.items()[0].material->mainTexture(), nullptr) << "drawn from the glyph atlas";

  t->text.clear();
  // Without this, the item from the first collection would still be in the list.
  list.Clear();
  t->Collect(RenderView::Of(*cam), list);
  EXPECT_TRUE(list.items().empty());
}

// Labels made before the atlas grows (money on a tray, prices on goods) must still draw from it
// afterwards, or their glyphs sample a texture that no longer exists.
TEST(TextMesh3D, DrawsFromTheAtlasTextureAfterTheAtlasGrows) {
  Runtime runtime;
  auto* t = GameObject::Create("label")->AddComponent<TextMesh3D>();
  t->text = "$5";
  Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
  DrawList list;
  t->Collect(RenderView::Of(*cam), list);
  ASSERT_EQ(list.items().size(), 1u);

  GlyphAtlas& atlas = GlyphAtlas::Shared();
  const uint64_t generation = atlas.generation();
  const std::vector<uint8_t> block(256 * 256, 255);
  // The limit of 64 blocks, as many pixels as 2048 x 2048, ends the loop even if the atlas never
  // grows; the assertion then reports it.
  for (int i = 0; i < 64 && atlas.generation() == generation; ++i) atlas.Add(256, 256, block.data());
  ASSERT_NE(atlas.generation(), generation) << "the atlas grew";

  list.Clear();
  t->Collect(RenderView::Of(*cam), list);
  ASSERT_EQ(list.items().size(), 1u);
  // The text was not touched since the first collection, so the label has to notice the new
  // texture by itself.
  EXPECT_EQ(list.items()[0].material->mainTexture(), &atlas.texture());
}

}  // namespace
}  // namespace engine
