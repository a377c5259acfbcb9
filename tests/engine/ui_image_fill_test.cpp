/*
 * Builds UI meshes for filled, sliced and built-in sprite images and checks them by what they
 * cover, not vertex by vertex. Fill makes a mesh for one method, origin, direction and amount; the
 * tests then compare its area, or the sign of its centroid, with values worked out by hand. This
 * leaves the triangulation free to change as long as the covered region stays right. The last test
 * goes through a real canvas to show that the image component reaches the same geometry.
 */
#include <cmath>

#include "engine/platform/log.h"
#include "engine/render/texture.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/sprite.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

// Centred on zero, so the signs of a centroid tell which quadrant a fill lies in. The full area is
// 10000.
const Rect kSquare{-50, -50, 100, 100};

UIMesh Fill(FillMethod method, int origin, bool clockwise, float amount, const Rect& r = kSquare) {
  UIMesh mesh;
  AddFilled(mesh, r, {method, origin, clockwise, amount}, Color::White());
  return mesh;
}

// Weights the centre of each triangle by its area, so the result does not depend on how the shape
// is split. The absolute value makes winding irrelevant, and a mesh without area gives zero
// instead of a division by zero.
Vector2 Centroid(const UIMesh& mesh) {
  Vector2 sum(0);
  float area = 0;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vector2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                  c = mesh.vertices[mesh.indices[i + 2]].position;
    const float w = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    sum += (a + b + c) / 3.0f * w;
    area += w;
  }
  return area > 0 ? sum / area : Vector2(0);
}

TEST(UiImageFillTest, RadialAreaFollowsTheAmount) {
  // On a square every eighth of a turn covers an eighth of the area, whatever the origin.
  for (int origin = 0; origin < 4; ++origin)
    for (bool clockwise : {true, false})
      for (int eighths = 0; eighths <= 8; ++eighths) {
        SCOPED_TRACE(std::to_string(origin) + (clockwise ? " cw " : " ccw ") + std::to_string(eighths));
        const UIMesh mesh = Fill(FillMethod::Radial360, origin, clockwise, eighths / 8.0f);
        EXPECT_NEAR(mesh.Area(), 10000 * eighths / 8.0f, 0.5f);
      }
  // A non-square rect is filled to its corners.
  EXPECT_NEAR(Fill(FillMethod::Radial360, 2, true, 0.5f, {0, 0, 300, 100}).Area(), 15000, 0.5f);
  // Just short of a full turn, only a thin wedge is missing. The tolerance allows for that wedge
  // but not for a lost corner.
  EXPECT_NEAR(Fill(FillMethod::Radial360, 0, true, 0.999f, {0, 0, 300, 100}).Area(), 30000, 60);
}

TEST(UiImageFillTest, RadialStartsAtTheOriginAndTurnsTheRightWay) {
  struct Case {
    int origin;
    bool clockwise;
    Vector2 quarter;  // sign of the first quarter's centroid
  };
  const Case cases[] = {
      {2, true, {1, 1}},    // from the top, clockwise: top right
      {2, false, {-1, 1}},  // from the top, counter-clockwise: top left
      {0, true, {-1, -1}},  // from the bottom, clockwise: bottom left
      {1, true, {1, -1}},   // from the right, clockwise: bottom right
      {3, false, {-1, -1}}, // from the left, counter-clockwise: bottom left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.origin) + (c.clockwise ? " cw" : " ccw"));
    const Vector2 centroid = Centroid(Fill(FillMethod::Radial360, c.origin, c.clockwise, 0.25f));
    // A quarter of the square is a 50 by 50 quadrant with its centroid 25 from each axis.
    // Multiplied by the expected sign it gives about 25 when right and about -25 on the wrong
    // side.
    EXPECT_GT(centroid.x * c.quarter.x, 10);
    EXPECT_GT(centroid.y * c.quarter.y, 10);
  }
}

TEST(UiImageFillTest, BarsFillFromTheirOrigin) {
  const UIMesh left = Fill(FillMethod::Horizontal, 0, true, 0.3f);
  EXPECT_NEAR(left.Area(), 3000, 1e-2f);
  // A 0.3 bar from the left spans -50 to -20, so its centre is -35. The bars from the right and
  // from the top mirror this at 35.
  EXPECT_LT(Centroid(left).x, -30);
  EXPECT_GT(Centroid(Fill(FillMethod::Horizontal, 1, true, 0.3f)).x, 30);
  EXPECT_GT(Centroid(Fill(FillMethod::Vertical, 1, true, 0.3f)).y, 30);
  // Uvs follow the visible part, so the picture is cut, not squeezed.
  const UIMesh bar = Fill(FillMethod::Vertical, 0, true, 0.5f);
  float maxV = 0;
  for (const auto& v : bar.vertices) maxV = std::max(maxV, v.uv.y);
  EXPECT_NEAR(maxV, 0.5f, 1e-5f);
  // Out-of-range amounts clamp.
  EXPECT_TRUE(Fill(FillMethod::Radial360, 0, true, -1).indices.empty());
  EXPECT_NEAR(Fill(FillMethod::Radial360, 0, true, 7).Area(), 10000, 1e-2f);
}

TEST(UiImageFillTest, SlicedCornersKeepTheirSizeAndShrinkWhenCramped) {
  UIMesh wide;
  AddSliced(wide, {0, 0, 400, 100}, Vector4(20), Vector4(0.5f), Color::White());
  // Nine patches of two triangles, six indices each.
  EXPECT_EQ(wide.indices.size(), 9u * 6);
  EXPECT_NEAR(wide.Area(), 40000, 1e-2f);
  bool cornerFound = false;
  // The inner corner must lie 20 units in and carry the uv border of 0.5. A border that scaled
  // with the rect would put it elsewhere.
  for (const auto& v : wide.vertices) cornerFound |= v.position == Vector2(20, 20) && v.uv == Vector2(0.5f, 0.5f);
  EXPECT_TRUE(cornerFound);

  UIMesh tiny;
  // Two borders of 20 need 40 units but the rect has 20, so they have to shrink. The area shows
  // that the patches still cover the rect, and no vertex may pass its right edge.
  AddSliced(tiny, {0, 0, 20, 20}, Vector4(20), Vector4(0.5f), Color::White());
  EXPECT_NEAR(tiny.Area(), 400, 1e-2f);
  for (const auto& v : tiny.vertices) EXPECT_LE(v.position.x, 20);
}

TEST(UiImageFillTest, BuiltInSpritesAreWhiteShapes) {
  for (const std::string& name : Sprites::Names()) {
    SCOPED_TRACE(name);
    const Sprite* sprite = Sprites::Get(name);
    ASSERT_NE(sprite, nullptr);
    const auto& px = sprite->texture->pixels();
    size_t covered = 0, white = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
      covered += px[i + 3] > 128;
      // Colour is tested whatever the alpha, so transparent pixels must be white too. Otherwise
      // texture filtering would mix a dark fringe into the edges.
      white += px[i] == 255 && px[i + 1] == 255 && px[i + 2] == 255;
    }
    const size_t total = px.size() / 4;
    EXPECT_EQ(white, total);
    EXPECT_GT(covered, total / 20);  // something is drawn
    EXPECT_LT(covered, total);       // and it is not a filled square
  }
  // Two lookups of the same missing name must return null both times but warn once, so a lookup
  // repeated every frame does not flood the log.
  LogCapture log;
  EXPECT_EQ(Sprites::Get("no_such_icon"), nullptr);
  EXPECT_EQ(Sprites::Get("no_such_icon"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warn), 1u);
}

using UiImageTest = UiTest;

TEST_F(UiImageTest, FilledImageDrawsItsAmount) {
  Canvas* canvas = MakeCanvas();
  Image* box = MakeImage("BoxFill", canvas, {0, 0}, {200, 200});
  box->sprite = "circle";
  box->type = Image::Type::Filled;
  box->fillOrigin = 2;
  box->fillAmount = 0.5f;
  ui().Refresh(true);
  ASSERT_EQ(ui().drawList().commands.size(), 1u);
  EXPECT_EQ(ui().drawList().commands[0].texture, Sprites::Get("circle")->texture);
  const float half = box->Mesh(box->rectTransform().rect(), 1).Area();
  EXPECT_NEAR(half, 20000, 1);
  box->fillAmount = 0.25f;  // written directly, as a tween would
  // The box covers 40000, so a quarter is 10000. No refresh runs after the write: Mesh has to read
  // the current amount.
  EXPECT_NEAR(box->Mesh(box->rectTransform().rect(), 1).Area(), 10000, 1);
}

}  // namespace
}  // namespace engine
