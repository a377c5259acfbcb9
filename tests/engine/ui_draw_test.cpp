/*
 * Checks what the UI system draws: when a graphic's geometry is rebuilt, in what order quads
 * appear, where their vertices land and which texture and clip each command carries.
 * CountingGraphic counts its Populate calls, which makes rebuilds visible. Tests change a widget,
 * then either run frames and compare counts or call Drawn() and inspect the list. Geometry is kept
 * between frames, while position, group alpha and tint are applied when the list is made, so those
 * changes leave the count alone.
 */
#include "engine/render/overlay.h"
#include "engine/render/render_texture.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

// A plain quad that counts its rebuilds.
class CountingGraphic : public Graphic {
 public:
  int builds = 0;
  float value = 0;  // a field of its own, as widgets have

 protected:
  // Remembers the value it was built with, so that Changed() turns false again afterwards. Without
  // that store the graphic would count as changed on every frame.
  void Populate(UIMesh& mesh, const Rect& r, float) override {
    ++builds;
    builtValue_ = value;
    mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, {0, 0}, {1, 1}, color);
  }
  // Reports only the field this class adds. Changes of size and colour are noticed without its
  // help, as the rebuild table shows.
  bool Changed() const override { return value != builtValue_; }

 private:
  float builtValue_ = 0;
};

class UiDrawTest : public UiTest {
 protected:
  // Anchored to the parent's centre, so position is an offset from there.
  CountingGraphic* MakeCounting(const std::string& name, Component* parent, Vector2 position, Vector2 size) {
    return MakeRect(name, parent, {0.5f, 0.5f}, position, size)->gameObject().AddComponent<CountingGraphic>();
  }
  // Returns a reference to the UI system's own list, so its contents follow later refreshes. Copy
  // what must outlast the next one.
  const OverlayDrawList& Drawn() {
    ui().Refresh(true);
    return ui().drawList();
  }
};

// Cases run on the same two widgets and their changes add up, so each one compares with the counts
// taken just before it. B is never touched and must not be rebuilt because its neighbour was.
TEST_F(UiDrawTest, GeometryIsRebuiltOnlyForWidgetsThatChanged) {
  Canvas* canvas = MakeCanvas();
  CountingGraphic* a = MakeCounting("A", canvas, {0, 0}, {100, 100});
  CountingGraphic* b = MakeCounting("B", canvas, {200, 0}, {100, 100});
  Frame();
  ASSERT_EQ(a->builds, 1);
  ASSERT_EQ(b->builds, 1);

  struct Case {
    const char* what;
    std::function<void()> change;
    int aBuilds;  // rebuilds of A caused by the change
  };
  CanvasGroup* group = canvas->gameObject().AddComponent<CanvasGroup>();
  const Case cases[] = {
      {"nothing", [] {}, 0},
      {"move", [&] { a->rectTransform().SetAnchoredPosition({50, 50}); }, 0},
      {"rotate and scale", [&] { a->transform().SetLocalEulerAngles({0, 0, 30}); a->transform().SetLocalScale({2, 2, 1}); }, 0},
      {"group fade", [&] { group->alpha = 0.5f; }, 0},
      {"tint", [&] { a->SetTint({0.5f, 0.5f, 0.5f, 1}); }, 0},
      {"resize", [&] { a->rectTransform().SetSizeDelta({120, 100}); }, 1},
      {"colour", [&] { a->color = {1, 0, 0, 1}; }, 1},
      {"own field", [&] { a->value = 3; }, 1},
      {"forced", [&] { a->SetVerticesDirty(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int aBefore = a->builds, bBefore = b->builds;
    c.change();
    Frame();
    // The second frame catches a widget that never settles: a change rebuilt on both frames would
    // count 2 where 1 is expected.
    Frame();
    EXPECT_EQ(a->builds - aBefore, c.aBuilds);
    EXPECT_EQ(b->builds, bBefore);
  }
}

TEST_F(UiDrawTest, ScreenResizeRebuildsStretchedWidgetsOnly) {
  Canvas* canvas = MakeCanvas();
  CountingGraphic* fixed = MakeCounting("Fixed", canvas, {0, 0}, {100, 100});
  CountingGraphic* full = MakeCounting("Full", canvas, {0, 0}, {0, 0});
  full->rectTransform().Stretch();
  Frame();
  // Only the height changes. The fixed quad keeps its 100 by 100 size and its single build, while
  // the stretched one grows with the canvas and is built a second time.
  Screen::SetSize(1080, 2340);
  Frame();
  EXPECT_EQ(fixed->builds, 1);
  EXPECT_EQ(full->builds, 2);
}

// Top is created first but has the higher order, so it is drawn last. Within a canvas a parent
// comes before its child, giving B1, B2, T. With four vertices to a quad, these start at 0, 4 and
// 8.
TEST_F(UiDrawTest, DrawOrderIsCanvasOrderThenHierarchy) {
  Canvas* top = MakeCanvas("Top", 10);
  Canvas* bottom = MakeCanvas("Bottom", -5);
  CountingGraphic* t = MakeCounting("T", top, {0, 0}, {10, 10});
  CountingGraphic* b1 = MakeCounting("B1", bottom, {0, 0}, {10, 10});
  CountingGraphic* b2 = MakeCounting("B2", b1, {0, 0}, {10, 10});
  t->color = {1, 0, 0, 1};
  b1->color = {0, 1, 0, 1};
  b2->color = {0, 0, 1, 1};
  const OverlayDrawList& list = Drawn();
  ASSERT_EQ(list.vertices.size(), 12u);
  EXPECT_EQ(list.vertices[0].color, b1->color);
  EXPECT_EQ(list.vertices[4].color, b2->color);
  EXPECT_EQ(list.vertices[8].color, t->color);
  // Plain quads in a row share one command.
  ASSERT_EQ(list.commands.size(), 1u);
  // Three quads of six indices, joined although they come from two canvases.
  EXPECT_EQ(list.commands[0].indexCount, 18u);
}

// The centre of a 1536 by 2048 screen is (768, 1024), and sizes are multiplied by the canvas
// scale. At about 1.42, the left edge lies near 768 - 71 = 697. Alpha is the product of colour and
// group: 0.8 * 0.25 = 0.2.
TEST_F(UiDrawTest, VerticesAreInScreenPixelsWithGroupAlpha) {
  Screen::SetSize(1536, 2048);
  Canvas* canvas = MakeCanvas();
  CountingGraphic* g = MakeCounting("G", canvas, {0, 0}, {100, 50});
  canvas->gameObject().AddComponent<CanvasGroup>()->alpha = 0.25f;
  g->color = {1, 1, 1, 0.8f};
  const OverlayDrawList& list = Drawn();
  ASSERT_EQ(list.vertices.size(), 4u);
  const float s = canvas->scaleFactor();
  EXPECT_NEAR(list.vertices[0].position.x, 768 - 50 * s, 1e-3f);
  EXPECT_NEAR(list.vertices[0].position.y, 1024 - 25 * s, 1e-3f);
  EXPECT_NEAR(list.vertices[2].position.x, 768 + 50 * s, 1e-3f);
  EXPECT_NEAR(list.vertices[0].color.a, 0.2f, 1e-6f);
  // Fully faded branches draw nothing.
  canvas->GetComponent<CanvasGroup>()->alpha = 0;
  EXPECT_TRUE(Drawn().vertices.empty());
}

// The 200 by 100 mask is centred on (540, 960), so the scissor starts at (540 - 100, 960 - 50) =
// (440, 910). The label's rectangle is wider than the mask, but clipping is left to the scissor:
// all seven letters keep their quads.
TEST_F(UiDrawTest, MaskBecomesTheScissorAndTextUsesTheAtlas) {
  Canvas* canvas = MakeCanvas();
  RectTransform* view = MakeRect("View", canvas, {0.5f, 0.5f}, {0, 0}, {200, 100});
  view->gameObject().AddComponent<RectMask2D>();
  Text* label = MakeRect("Label", view, {0.5f, 0.5f}, {0, 0}, {400, 100})->gameObject().AddComponent<Text>();
  label->text = "Loading";
  label->fontSize = 60;
  const OverlayDrawList& list = Drawn();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_TRUE(list.commands[0].clip);
  EXPECT_EQ(list.commands[0].clipRect, (Rect{440, 910, 200, 100}));
  EXPECT_EQ(list.commands[0].texture, &GlyphAtlas::Shared().texture());
  EXPECT_EQ(list.commands[0].indexCount, 7u * 6);
}

// Producers append to one shared list, so the UI's indices must be shifted past the vertices
// already there. The first producer leaves 3 vertices and 3 indices; the UI adds 4 vertices and 6
// indices, making 7 vertices in all.
TEST_F(UiDrawTest, TheOverlayProducerAppendsAfterEarlierProducers) {
  Canvas* canvas = MakeCanvas();
  MakeCounting("G", canvas, {0, 0}, {10, 10});
  // One below the UI's own order, so this producer runs just before it.
  const int before = Overlays::Add(UISystem::kOverlayOrder - 1, [](OverlayDrawList& out) {
    out.vertices.resize(3);
    out.indices = {0, 1, 2};
    out.commands.push_back({nullptr, nullptr, false, {}, 0, 3});
  });
  OverlayDrawList out;
  Overlays::Build(out);
  // Removed before the assertions, because a failing ASSERT returns at once and would leave the
  // producer registered for later tests.
  Overlays::Remove(before);
  ASSERT_EQ(out.commands.size(), 2u);
  const OverlayCommand& ui = out.commands.back();
  EXPECT_EQ(ui.firstIndex, 3u);
  EXPECT_EQ(ui.indexCount, 6u);
  ASSERT_EQ(out.vertices.size(), 7u);
  // An index below 3 would make the UI quad use a vertex of the other producer.
  for (uint32_t i = ui.firstIndex; i < ui.firstIndex + ui.indexCount; ++i) EXPECT_GE(out.indices[i], 3u);
}

// Best fit chooses a font size in canvas units, and the canvas scale decides how finely the glyphs
// are rasterised. The larger screen should therefore keep the layout and use more texels for the
// same letter.
TEST_F(UiDrawTest, TextRasterisesForTheCanvasScaleAndFitsItsRect) {
  Canvas* canvas = MakeCanvas();
  Text* title = MakeRect("Title", canvas, {0.5f, 0.5f}, {0, 0}, {500, 120})->gameObject().AddComponent<Text>();
  title->text = "Level 12 Complete";
  title->resizeTextForBestFit = true;
  title->resizeTextMinSize = 10;
  title->resizeTextMaxSize = 200;
  Frame();
  const float phoneSize = title->layout().fontSize;
  EXPECT_TRUE(title->layout().fits);
  // A size strictly between 20 and 200 shows that the search found a fit of its own and did not
  // stop at the maximum or shrink down to the minimum.
  EXPECT_LT(phoneSize, 200);
  EXPECT_GT(phoneSize, 20);
  // On a tablet the same canvas units cover more pixels: same size in units, sharper glyphs.
  const float phoneGlyph = title->layout().quads[0].max.y - title->layout().quads[0].min.y;
  // The glyph's height in texels: its span in v times the atlas height. It is v at the minimum
  // minus v at the maximum because v runs against the quad's y. It has to be read before the
  // resize, which lays the text out again.
  const float phoneTexels = (title->layout().quads[0].uvMin.y - title->layout().quads[0].uvMax.y) *
                            GlyphAtlas::Shared().texture().height();
  Screen::SetSize(1536, 2048);
  Frame();
  EXPECT_EQ(title->layout().fontSize, phoneSize);
  EXPECT_NEAR(title->layout().quads[0].max.y - title->layout().quads[0].min.y, phoneGlyph, 1.5f);
  const float tabletTexels = (title->layout().quads[0].uvMin.y - title->layout().quads[0].uvMax.y) *
                             GlyphAtlas::Shared().texture().height();
  // The bound stays below the scale to leave room for rounding to whole texels.
  EXPECT_GT(tabletTexels, phoneTexels * 1.3f);  // the scale is 1.42
}

TEST_F(UiDrawTest, RawImageDrawsItsRenderTexture) {
  Canvas* canvas = MakeCanvas();
  RenderTexture target(256, 256);
  RawImage* view = MakeRect("Preview", canvas, {0.5f, 0.5f}, {0, 0}, {300, 300})->gameObject().AddComponent<RawImage>();
  view->texture = Ref<RenderTexture>(&target);
  // Shows the middle half of the texture's width at full height: x starts at 0.25 and ends at 0.25
  // + 0.5 = 0.75. Vertices 0 and 2 are opposite corners of the quad, so they carry both ends of
  // the range.
  view->uvRect = {0.25f, 0, 0.5f, 1};
  const OverlayDrawList& list = Drawn();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].renderTexture, &target);
  EXPECT_EQ(list.commands[0].texture, nullptr);
  EXPECT_EQ(list.vertices[0].uv, Vector2(0.25f, 0));
  EXPECT_EQ(list.vertices[2].uv, Vector2(0.75f, 1));
}

}  // namespace
}  // namespace engine
