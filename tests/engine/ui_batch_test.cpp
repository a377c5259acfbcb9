/*
 * Checks how UI graphics become draw commands, and how those commands are later pointed at the
 * shared glyph atlas. The fixture tests build a canvas, call Refresh(true) and read the resulting
 * draw list; the OverlayAtlasTest cases write a list by hand. ReadFromAtlas edits the list it is
 * given, so values needed for comparison are taken before the call. The atlas is shared by the
 * tests, and in the canvas test it holds the circle's cell only once Refresh has run.
 */
#include "engine/render/overlay.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

using UiBatchTest = UiTest;

// A command is marked opaque only when its image is plain, large in both directions and has full
// alpha after its own alpha and the group's are combined. The 400 by 20 bar fails on height alone,
// and the panel in the fading group fails with 1 * 0.5 = 0.5 although its own colour is solid.
TEST_F(UiBatchTest, OnlyLargePlainImagesAtFullAlphaDrawWithoutBlending) {
  struct Case {
    const char* what;
    Vector2 size;
    const char* sprite;
    float alpha, groupAlpha;
    bool opaque;
  };
  const Case cases[] = {
      {"a panel", {400, 600}, "", 1, 1, true},
      {"a small plain quad", {40, 40}, "", 1, 1, false},
      {"a thin bar", {400, 20}, "", 1, 1, false},
      {"a translucent panel", {400, 600}, "", 0.9f, 1, false},
      {"a panel in a fading group", {400, 600}, "", 1, 0.5f, false},
      {"a sprite panel", {400, 600}, "rounded", 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas* canvas = MakeCanvas();
    canvas->gameObject().AddComponent<CanvasGroup>()->alpha = c.groupAlpha;
    Image* image = MakeImage("Image", canvas, {0, 0}, c.size);
    image->sprite = c.sprite;
    image->color = {0.2f, 0.3f, 0.4f, c.alpha};
    ui().Refresh(true);
    ASSERT_EQ(ui().drawList().commands.size(), 1u);
    EXPECT_EQ(ui().drawList().commands[0].opaque, c.opaque);
    // The canvas goes away before the next case builds its own, so each draw list holds one
    // command from one image. A leftover canvas would add its image to the count asserted above.
    Destroy(&canvas->gameObject());
    Frame();
  }
}

// The two small quads could share a command if they were neighbours, but the opaque panel between
// them needs a different blend state. Merging across it would also change the draw order, so three
// commands are expected.
TEST_F(UiBatchTest, AnOpaquePanelBreaksTheRunOfWhatIsAroundIt) {
  Canvas* canvas = MakeCanvas();
  MakeImage("Before", canvas, {0, 0}, {10, 10});
  MakeImage("Panel", canvas, {0, 0}, {400, 600});
  MakeImage("After", canvas, {0, 0}, {10, 10});
  ui().Refresh(true);
  const auto& commands = ui().drawList().commands;
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_FALSE(commands[0].opaque);
  EXPECT_TRUE(commands[1].opaque);
  EXPECT_FALSE(commands[2].opaque);
  // Each quad takes six indices, so the third command starts after the two quads before it: 2 * 6
  // = 12.
  EXPECT_EQ(commands[2].firstIndex, 12u);
}

// Alpha can reach zero through the colour or through the tint, and both must leave the list
// without commands or vertices. Hit testing must therefore not depend on what was drawn: an
// invisible image still catches the pointer.
TEST_F(UiBatchTest, TransparentGraphicsDrawNothingButStillTakeThePointer) {
  Canvas* canvas = MakeCanvas();
  Image* blocker = MakeImage("Blocker", canvas, {0, 0}, {300, 300});
  blocker->color = {0, 0, 0, 0};
  Image* tinted = MakeImage("Tinted", canvas, {0, 400}, {100, 100});
  tinted->SetTint({1, 1, 1, 0});
  ui().Refresh(true);
  EXPECT_TRUE(ui().drawList().commands.empty());
  EXPECT_TRUE(ui().drawList().vertices.empty());
  // The centre of the blocker's screen rectangle is used, so the test does not depend on where the
  // canvas puts it.
  const Rect r = ScreenRect(blocker->rectTransform());
  const std::optional<UIHit> hit = ui().Raycast({r.x + r.width / 2, r.y + r.height / 2});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->graphic, &blocker->gameObject());
}

// Four siblings give four commands in hierarchy order: circle, label, plain quad, raw image. The
// first three can read from the atlas, but a render texture is a separate image and has to keep
// its own command.
TEST_F(UiBatchTest, SpritesTextAndPlainColourReadFromOneAtlasAndRenderTexturesStayApart) {
  Canvas* canvas = MakeCanvas();
  Image* circle = MakeImage("Circle", canvas, {-300, 0}, {100, 100});
  circle->sprite = "circle";
  Text* label =
      MakeRect("Label", canvas, {0.5f, 0.5f}, {0, 0}, {300, 100})->gameObject().AddComponent<Text>();
  label->text = "Batch";
  label->fontSize = 40;
  Image* plain = MakeImage("Plain", canvas, {0, 200}, {20, 20});
  plain->color = {1, 0, 0, 0.5f};
  RenderTexture target(64, 64);
  RawImage* view =
      MakeRect("View", canvas, {0.5f, 0.5f}, {0, -300}, {100, 100})->gameObject().AddComponent<RawImage>();
  view->texture = Ref<RenderTexture>(&target);
  ui().Refresh(true);

  GlyphAtlas& atlas = GlyphAtlas::Shared();
  const Texture* circleTexture = Sprites::Get("circle")->texture;
  // The lookup comes after Refresh because laying out the canvas is what places the sprite in the
  // atlas.
  const GlyphAtlas::Cell* cell = atlas.Find(*circleTexture);
  ASSERT_NE(cell, nullptr) << "the canvas placed the sprite it shows";
  // A copy, since ReadFromAtlas rewrites textures and uvs in place and the UI system's own list
  // should stay as it was.
  OverlayDrawList list = ui().drawList();
  ASSERT_EQ(list.commands.size(), 4u);
  EXPECT_EQ(list.commands[0].texture, circleTexture);
  // Saved before the rewrite: it is the uv within the sprite's own texture, needed below to work
  // out where it lands in the atlas.
  const Vector2 circleUv = list.vertices[2].uv;
  ReadFromAtlas(list, atlas);
  for (int i : {0, 1, 2}) EXPECT_EQ(list.commands[i].texture, &atlas.texture()) << i;
  EXPECT_EQ(list.commands[3].texture, nullptr);
  EXPECT_EQ(list.commands[3].renderTexture, &target);
  // The circle's uvs now run over its cell, the plain quad reads white, the raw image is as it was.
  const Vector2 mapped = atlas.UV(cell->x + circleUv.x * cell->width, cell->y + circleUv.y * cell->height);
  EXPECT_EQ(list.vertices[2].uv, mapped);
  // The vertex is found through the index list, because the label's glyphs lie between the circle
  // and this quad and their number depends on the text.
  const uint32_t plainVertex = list.indices[list.commands[2].firstIndex];
  EXPECT_EQ(list.vertices[plainVertex].uv, atlas.WhiteUV());
  // The third index of the quad's first triangle names the corner opposite its start, where the uv
  // is (1, 1). An unwanted remapping would show there.
  const uint32_t viewVertex = list.indices[list.commands[3].firstIndex + 2];
  EXPECT_EQ(list.vertices[viewVertex].uv, Vector2(1, 1));
}

// Moving a plain command to the atlas only pays off if it can then share a texture with another
// command. With no atlas user in the list, both its null texture and its uvs must stay untouched.
TEST(OverlayAtlasTest, PlainCommandsKeepTheirOwnDrawWhenNothingElseUsesTheAtlas) {
  OverlayDrawList list;
  list.vertices = {
      {{0, 0}, {0, 0}, Color::White()}, {{1, 0}, {1, 0}, Color::White()}, {{1, 1}, {1, 1}, Color::White()}};
  list.indices = {0, 1, 2};
  // The last two numbers are the first index and the index count, so this command covers the
  // single triangle.
  list.commands.push_back({nullptr, nullptr, false, {}, 0, 3});
  ReadFromAtlas(list, GlyphAtlas::Shared());
  EXPECT_EQ(list.commands[0].texture, nullptr);
  EXPECT_EQ(list.vertices[1].uv, Vector2(1, 0));
}

// Size decides whether a plain command joins the atlas once something else in the list uses it.
// The 20 pixel quad switches to the white texel, while the 500 pixel backdrop keeps its null
// texture and its uvs.
TEST(OverlayAtlasTest, OnlySmallPlainCommandsReadWhiteFromTheAtlasInUse) {
  const GlyphAtlas& atlas = GlyphAtlas::Shared();
  struct Case {
    const char* what;
    float side;
    bool white;
  };
  for (const Case& c : {Case{"a small plain quad", 20, true}, Case{"a dimming backdrop", 500, false}}) {
    SCOPED_TRACE(c.what);
    OverlayDrawList list;
    const Color dim{0, 0, 0, 0.5f};
    // Dividing each corner by the side gives uvs from 0 to 1 at either size, so vertex 2 starts at
    // (1, 1) in both cases.
    for (const Vector2& p : {Vector2(0, 0), Vector2(c.side, 0), Vector2(c.side, c.side), Vector2(0, c.side)})
      list.vertices.push_back({p, p / c.side, dim});
    list.vertices.push_back({{0, 0}, {0, 0}, Color::White()});  // one glyph's worth of text
    list.vertices.push_back({{5, 0}, {0.01f, 0}, Color::White()});
    list.vertices.push_back({{5, 5}, {0.01f, 0.01f}, Color::White()});
    list.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6};
    list.commands.push_back({nullptr, nullptr, false, {}, 0, 6});
    // This command is what puts the atlas in use. It follows the plain one, so the whole list has
    // to be considered before the first command can be decided.
    list.commands.push_back({&atlas.texture(), nullptr, false, {}, 6, 3});
    ReadFromAtlas(list, atlas);
    EXPECT_EQ(list.commands[0].texture, c.white ? &atlas.texture() : nullptr);
    EXPECT_EQ(list.vertices[2].uv, c.white ? atlas.WhiteUV() : Vector2(1, 1));
    // Vertex 5 already holds atlas coordinates, and mapping it a second time would move the glyph.
    EXPECT_EQ(list.vertices[5].uv, Vector2(0.01f, 0));
  }
}

}  // namespace
}  // namespace engine
