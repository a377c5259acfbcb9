/*
 * Checks two steps of working out what need not be painted: which whole pixels an overlay draw
 * list surely fills, and which strips around an inner rectangle are still open once such pixels
 * are taken away. Both tests run tables of cases and compare whole lists, so the order of the
 * rectangles counts too. Small helpers turn four corners into the vertices, indices and commands
 * of a real draw list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/screen_cover.h"

namespace engine {
namespace {

// Order holds two triangles as indices into corners. The clip is borrowed, so it has to outlive
// the call to ListOf; null means unclipped.
struct Quad {
  Vector2 corners[4];  // bottom left, bottom right, top right, top left
  bool opaque = true;
  std::vector<uint32_t> order{0, 1, 2, 0, 2, 3};
  const Rect* clip = nullptr;
};

Quad Box(float x, float y, float w, float h) { return {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}}; }

OverlayDrawList ListOf(const std::vector<Quad>& quads) {
  OverlayDrawList list;
  for (const Quad& q : quads) {
    // Indices count from the start of the whole list, so each quad is shifted by the vertices
    // before it: corner 0 of a second quad is index 4.
    const uint32_t base = uint32_t(list.vertices.size());
    for (const Vector2& p : q.corners) list.vertices.push_back({p, {0, 0}, Color::White()});
    OverlayCommand c;
    c.firstIndex = uint32_t(list.indices.size());
    for (uint32_t i : q.order) list.indices.push_back(base + i);
    c.indexCount = uint32_t(q.order.size());
    c.opaque = q.opaque;
    if (q.clip) {
      c.clip = true;
      c.clipRect = *q.clip;
    }
    list.commands.push_back(c);
  }
  return list;
}

TEST(OpaqueCover, TakesWholePixelsOfOpaqueRectanglesOnly) {
  const Rect clip{0, 0, 50, 50};
  Quad blended = Box(0, 0, 10, 10), diagonal = Box(0, 0, 4, 4), fan = Box(0, 0, 10, 10), clipped = Box(20, 20, 100, 100);
  const Quad diamond{{{5, 0}, {10, 5}, {5, 10}, {0, 5}}};
  blended.opaque = false;
  // Splits from bottom right to top left; the two triangles still fill the box.
  diagonal.order = {0, 1, 3, 1, 2, 3};
  fan.order = {0, 1, 2, 1, 2, 3};  // both triangles on one side of a diagonal: a corner is left open
  clipped.clip = &clip;
  struct Case {
    const char* what;
    Quad quad;
    std::vector<PixelRect> cover;
  };
  // Edges round inwards. From 10.5 to 30.5 the whole pixels are 11 to 30, so 19 wide; from 2.25 to
  // 12.25 they are 3 to 12, so 9 high. Between 3.2 and 3.8 there are none.
  const Case cases[] = {
      {"opaque quad", Box(840, 0, 440, 720), {{840, 0, 440, 720}}},
      {"split along the other diagonal", diagonal, {{0, 0, 4, 4}}},
      {"fractional edges", Box(10.5f, 2.25f, 20, 10), {{11, 3, 19, 9}}},
      {"blended", blended, {}},
      {"triangles that leave a corner open", fan, {}},
      {"not axis-aligned", diamond, {}},
      {"cut to its clip", clipped, {{20, 20, 30, 30}}},
      {"thinner than a pixel", Box(3.2f, 0, 0.6f, 10), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(OpaqueCover(ListOf({c.quad})), c.cover) << c.what;
}

TEST(UncoveredOutside, LeavesOutWhatTheCoverPaints) {
  struct Case {
    const char* what;
    PixelRect inner;
    int width, height;
    std::vector<PixelRect> cover, strips;
  };
  const PixelRect world{0, 0, 840, 720}, tall{0, 200, 540, 760};
  // A strip shrinks only where what is left is still one rectangle, so a panel in its middle
  // leaves it whole. In the inset case the top strip runs between the side strips, which reach up
  // to 80, so no pixel is listed twice.
  const Case cases[] = {
      {"nothing covers the strip", world, 1280, 720, {}, {{840, 0, 440, 720}}},
      {"a panel covers it exactly", world, 1280, 720, {{840, 0, 440, 720}}, {}},
      {"a panel a pixel short", world, 1280, 720, {{841, 0, 439, 720}}, {{840, 0, 1, 720}}},
      {"a panel over the strip's top half", world, 1280, 720, {{800, 360, 480, 360}}, {{840, 0, 440, 360}}},
      {"two panels, one above the other", world, 1280, 720, {{840, 0, 440, 300}, {840, 300, 440, 420}}, {}},
      {"a panel inside the strip", world, 1280, 720, {{900, 100, 100, 100}}, {{840, 0, 440, 720}}},
      {"portrait: a panel below the world", tall, 540, 960, {{0, 0, 540, 200}}, {}},
      {"a viewport inset on every side", {10, 20, 100, 50}, 120, 80, {{0, 0, 120, 20}},
       {{0, 20, 10, 60}, {110, 20, 10, 60}, {10, 70, 100, 10}}},
  };
  for (const Case& c : cases) EXPECT_EQ(UncoveredOutside(c.inner, c.width, c.height, c.cover), c.strips) << c.what;
}

}  // namespace
}  // namespace engine
