/*
 * Checks how anchors, offsets, pivots and the canvas scale turn into screen rects, and how
 * positions and screen points convert back. Tests build rects under a canvas and run a layout pass
 * before reading rects in pixels. Canvas units and pixels differ by the scale factor, so expected
 * pixel values are unit values times that factor. Positions written through the transform are
 * checked as well, since they have to survive the next layout pass.
 */
#include <cmath>

#include "engine/ui/rect_transform_utility.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.05f);
  EXPECT_NEAR(actual.y, expected.y, 0.05f);
  EXPECT_NEAR(actual.width, expected.width, 0.05f);
  EXPECT_NEAR(actual.height, expected.height, 0.05f);
}

using UiLayoutTest = UiTest;

TEST_F(UiLayoutTest, ScalerAndAnchorsAcrossScreenShapes) {
  struct Case {
    int width, height;
    float match;
    float scale;
  };
  // The reference is 1080 by 1920. Match 0 looks at the width alone, so the taller phone keeps
  // scale 1 and just gets a taller canvas. Halfway is the geometric mean of the two ratios: 1.4222
  // times 1.0667 is about 1.517, whose square root is about 1.232.
  const Case cases[] = {
      {1080, 1920, 0, 1.0f},                                        // the reference phone
      {1080, 2340, 0, 1.0f},                                        // taller phone, same width
      {1536, 2048, 0, 1536.0f / 1080},                              // tablet matched on width
      {1536, 2048, 1, 2048.0f / 1920},                              // tablet matched on height
      {1536, 2048, 0.5f, std::sqrt(1536.0f / 1080 * 2048.0f / 1920)},  // halfway, in log space
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
    Screen::SetSize(c.width, c.height);
    Canvas* canvas = MakeCanvas("Canvas", 0, c.match);
    // Top-right corner button, a bottom bar across the screen, a centred panel.
    RectTransform* corner = MakeRect("Corner", canvas, {1, 1}, {-20, -30}, {200, 100}, {1, 1});
    RectTransform* bar = MakeRect("Bar", canvas, {0, 0}, {0, 0}, {0, 150}, {0.5f, 0});
    // With the anchors spread over the full width, the size given above is added to the parent's
    // width. Its zero therefore means exactly as wide as the screen.
    bar->SetAnchors({0, 0}, {1, 0});
    RectTransform* panel = MakeRect("Panel", canvas, {0.5f, 0.5f}, {0, 100}, {600, 400});
    ui().Layout();

    const float s = c.scale, W = float(c.width), H = float(c.height);
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);
    // The canvas is measured in units: the tablet matched on width is 1080 by 1440 of them.
    EXPECT_NEAR(canvas->rectTransform().size().x, W / s, 0.01f);
    EXPECT_NEAR(canvas->rectTransform().size().y, H / s, 0.01f);
    // Margins scale together with sizes. On the reference phone the button's lower left is at 860,
    // 1790.
    ExpectRect(ScreenRect(*corner), {W - (20 + 200) * s, H - (30 + 100) * s, 200 * s, 100 * s});
    ExpectRect(ScreenRect(*bar), {0, 0, W, 150 * s});
    // The panel's centre is 100 units above the screen's, and half its height is 200.
    ExpectRect(ScreenRect(*panel), {W / 2 - 300 * s, H / 2 + 100 * s - 200 * s, 600 * s, 400 * s});
    // The canvas has to be gone before the next case builds one for another screen size.
    Destroy(&canvas->gameObject());
    Frame();
  }
}

TEST_F(UiLayoutTest, StretchedRectFollowsScreenResizeAndKeepsItsOffsets) {
  Canvas* canvas = MakeCanvas();
  RectTransform* inset = CreateUIObject("Inset", &canvas->transform());
  inset->Stretch();
  inset->SetOffsetMin({10, 20});
  // Offsets are measured from the parent's corners, so a negative maximum moves the upper right
  // corner inwards. The width is 1080 - 10 - 30 = 1040.
  inset->SetOffsetMax({-30, -40});
  ui().Layout();
  ExpectRect(ScreenRect(*inset), {10, 20, 1080 - 40, 1920 - 60});
  Screen::SetSize(1080, 2340);
  ui().Layout();
  ExpectRect(ScreenRect(*inset), {10, 20, 1080 - 40, 2340 - 60});
  EXPECT_EQ(inset->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(inset->offsetMax(), Vector2(-30, -40));

  // The anchors stay stretched, so the new height has to come from changed vertical offsets. The
  // width must not move.
  inset->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 750);
  EXPECT_NEAR(inset->size().y, 750, 1e-3f);
  EXPECT_NEAR(inset->size().x, 1080 - 40, 1e-3f);
}

TEST_F(UiLayoutTest, PositionsWrittenThroughTheTransformBecomeTheAnchoredPosition) {
  Canvas* canvas = MakeCanvas();
  RectTransform* knob = MakeRect("Knob", canvas, {0, 0}, {100, 100}, {50, 50});
  ui().Layout();
  EXPECT_EQ(knob->transform().position(), Vector3(100, 100, 0));

  // World space is screen pixels: a joystick puts its knob at the finger.
  knob->transform().SetPosition({300, 400, 0});
  EXPECT_NEAR(knob->anchoredPosition().x, 300, 1e-3f);
  EXPECT_NEAR(knob->anchoredPosition().y, 400, 1e-3f);
  // A layout pass must not put the knob back where it was before the write.
  ui().Layout();
  EXPECT_NEAR(knob->transform().position().x, 300, 1e-3f);

  // A local position under a centred parent is measured from the parent's anchor point.
  RectTransform* parent = MakeRect("Parent", canvas, {0.5f, 0.5f}, {0, 0}, {400, 400});
  RectTransform* child = MakeRect("Child", parent, {0, 1}, {0, 0}, {10, 10});
  // The child is anchored to the parent's top left corner, which is at -200, 200 from the parent's
  // centre. Zero in local space is thus 200 right of and 200 below that anchor.
  child->transform().SetLocalPosition({0, 0, 0});
  EXPECT_NEAR(child->anchoredPosition().x, 200, 1e-3f);
  EXPECT_NEAR(child->anchoredPosition().y, -200, 1e-3f);

  // Reparenting keeps the place on screen.
  knob->transform().SetParent(&parent->transform(), true);
  ui().Layout();
  EXPECT_NEAR(knob->transform().position().x, 300, 1e-3f);
  EXPECT_NEAR(knob->transform().position().y, 400, 1e-3f);
}

TEST_F(UiLayoutTest, ScreenPointConversionsHonourScaleAndRotation) {
  Screen::SetSize(1536, 2048);
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("Target", canvas, {0.5f, 0.5f}, {0, 0}, {200, 100});
  ui().Layout();
  const float s = canvas->scaleFactor();
  Vector2 local;
  // The point is given in pixels, the answer in canvas units from the rect's centre, so the scale
  // must cancel out.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {768 + 50 * s, 1024 - 20 * s}, nullptr, local));
  EXPECT_NEAR(local.x, 50, 1e-3f);
  EXPECT_NEAR(local.y, -20, 1e-3f);
  // The rect reaches 100 units sideways and 50 up, so 90 is inside and 60 is not.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {768 + 90 * s, 1024}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {768, 1024 + 60 * s}));

  // Turned a quarter: the long side now runs up the screen.
  rt->transform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {768, 1024 + 90 * s}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {768 + 90 * s, 1024}));

  // Edge-on, nothing can be hit.
  rt->transform().SetLocalEulerAngles({0, 90, 0});
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {768, 1024}, nullptr, local));
}

TEST_F(UiLayoutTest, CanvasUnderAMovedParentStillCoversTheScreen) {
  GameObject* holder = GameObject::Create("Provider");
  holder->transform().SetPosition({50, -20, 3});
  holder->transform().SetLocalScale({2, 2, 2});
  Canvas* canvas = MakeCanvas("FakeAdCanvas", 32767);
  // Keeping the local values exposes the canvas to the holder's offset and double scale. The
  // stretched panel must still match the screen exactly.
  canvas->transform().SetParent(&holder->transform(), false);
  RectTransform* full = CreateUIObject("Panel", &canvas->transform());
  full->Stretch();
  ui().Layout();
  ExpectRect(ScreenRect(*full), {0, 0, 1080, 1920});
}

}  // namespace
}  // namespace engine
