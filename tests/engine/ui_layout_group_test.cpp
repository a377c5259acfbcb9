/*
 * Places children with grid, row and column layout groups and compares their screen rects with
 * positions worked out by hand. Each test puts a group component on the same 600 by 400 rect, sets
 * its fields, runs a layout pass and then checks every visible child. Screen y grows upwards while
 * rows count down from the top, so the expected bottom edges are the top minus the offset and the
 * child's height. Tables of cases reuse the same children, which makes resetting them between
 * cases part of the test.
 */
#include <string>
#include <vector>

#include "engine/ui/grid_layout_group.h"
#include "engine/ui/linear_layout_group.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

// Rects are compared in the group's screen space: its rect spans (0,0)..(600,400), top-left at (0,400).
class UiLayoutGroupTest : public UiTest {
 protected:
  void SetUp() override {
    canvas = MakeCanvas();
    group = MakeRect("Group", canvas, {0, 0}, {0, 0}, {600, 400}, {0, 0});
  }
  // The uneven pivot is deliberate: a layout that placed pivots instead of edges would be off by a
  // different amount on each axis.
  std::vector<RectTransform*> Children(int n, Vector2 size = {30, 30}) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i)
      out.push_back(MakeRect("Child " + std::to_string(i), group, {0.5f, 0.5f}, {0, 0}, size, {0.3f, 0.8f}));
    return out;
  }
  static void ExpectAt(const RectTransform& rt, Vector2 bottomLeft, Vector2 size) {
    const Rect r = ScreenRect(rt);
    EXPECT_NEAR(r.x, bottomLeft.x, 0.01f) << rt.gameObject().name();
    EXPECT_NEAR(r.y, bottomLeft.y, 0.01f) << rt.gameObject().name();
    EXPECT_NEAR(r.width, size.x, 0.01f) << rt.gameObject().name();
    EXPECT_NEAR(r.height, size.y, 0.01f) << rt.gameObject().name();
  }

  Canvas* canvas = nullptr;
  RectTransform* group = nullptr;
};

TEST_F(UiLayoutGroupTest, GridOfSevenFillsRowsFromItsStartCorner) {
  struct Case {
    const char* what;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    TextAnchor alignment;
    // Column and row of each child (row 0 at the top).
    std::vector<std::pair<int, int>> cells;
    Vector2 blockTopLeft;
  };
  // Cells 100x50, spacing 10x20, padding left 5, right 15, top 7, bottom 3: content 580x390 at (5,3).
  // Three columns: a block 320 wide and 3 rows (190) tall.
  const std::vector<std::pair<int, int>> rowsFromLeft = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}};
  // The content has 260 units of free width and 200 of free height around the block. Centring adds
  // half of each, 130 and 100; lower right adds all of the width and puts the block's top at 3 +
  // 190. The start corner only changes the order in which cells are filled: from the upper right,
  // the seventh child lands in the last column while the block itself stays put.
  const Case cases[] = {
      {"upper left, rows", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
       TextAnchor::UpperLeft, rowsFromLeft, {5, 393}},
      {"block centred", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
       TextAnchor::MiddleCenter, rowsFromLeft, {5 + 130, 393 - 100}},
      {"block at the lower right", GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal,
       TextAnchor::LowerRight, rowsFromLeft, {5 + 260, 3 + 190}},
      {"from the upper right", GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Horizontal,
       TextAnchor::UpperLeft, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}, {0, 1}, {2, 2}}, {5, 393}},
      {"from the lower left", GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::Axis::Horizontal,
       TextAnchor::UpperLeft, {{0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}, {0, 0}}, {5, 393}},
  };
  auto* grid = group->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 20};
  // Left, right, top, bottom. The content therefore starts at x 5 and its top is at 400 - 7 = 393.
  grid->padding = {5, 15, 7, 3};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  const auto children = Children(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    grid->childAlignment = c.alignment;
    ui().Layout();
    for (size_t i = 0; i < children.size(); ++i) {
      const auto [column, row] = c.cells[i];
      // Cells repeat every 100 + 10 across and 50 + 20 down. The last child of the first case is
      // in column 0, row 2, so its bottom edge is 393 - 140 - 50 = 203.
      ExpectAt(*children[i], {c.blockTopLeft.x + column * 110.0f, c.blockTopLeft.y - row * 70.0f - 50}, {100, 50});
    }
  }
}

TEST_F(UiLayoutGroupTest, FlexibleGridFitsAsManyColumnsAsTheRectHolds) {
  auto* grid = group->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 10};  // five cells take 540 of 600; six would need 650
  const auto children = Children(7);
  ui().Layout();
  // The fifth child closes the first row at x 4 * 110; the sixth wraps to x 0, one row of 60
  // lower.
  ExpectAt(*children[4], {440, 350}, {100, 50});
  ExpectAt(*children[5], {0, 290}, {100, 50});
  // Columns first: as many rows as fit (six of 60), then the next column.
  grid->startAxis = GridLayoutGroup::Axis::Vertical;
  ui().Layout();
  // Six rows take 350 of 400 and a seventh would need 410. The sixth child is at 400 - 300 - 50 =
  // 50, and the seventh opens the second column.
  ExpectAt(*children[5], {0, 50}, {100, 50});
  ExpectAt(*children[6], {110, 350}, {100, 50});
}

TEST_F(UiLayoutGroupTest, RowsAndColumnsKeepOrShareSizesAndSkipInactiveChildren) {
  struct Case {
    const char* what;
    bool vertical, controlWidth, controlHeight, reverse;
    TextAnchor alignment;
    Vector2 at[3], size[3];
  };
  // Children 40x30, 60x20 (inactive), 80x50, 100x10; spacing 10, padding 10 all round: content 580x380.
  constexpr float kThird = (580 - 20) / 3.0f;
  // In the centred row the visible children and two gaps take 240 of 580, so the first starts at
  // 10 + 170 = 180. Reversed, the last child comes first at 10, the next at 120 and the first at
  // 210. In the shared column each child gets (380 - 20) / 3 = 120 of height but keeps its own
  // width, centred on x 300.
  const Case cases[] = {
      {"row, upper left", false, false, false, false, TextAnchor::UpperLeft,
       {{10, 360}, {60, 340}, {150, 380}}, {{40, 30}, {80, 50}, {100, 10}}},
      {"row, centred", false, false, false, false, TextAnchor::MiddleCenter,
       {{180, 185}, {230, 175}, {320, 195}}, {{40, 30}, {80, 50}, {100, 10}}},
      {"row, reversed", false, false, false, true, TextAnchor::UpperLeft,
       {{210, 360}, {120, 340}, {10, 380}}, {{40, 30}, {80, 50}, {100, 10}}},
      {"row sharing its width and filling its height", false, true, true, false, TextAnchor::UpperLeft,
       {{10, 10}, {10 + kThird + 10, 10}, {10 + 2 * (kThird + 10), 10}}, {{kThird, 380}, {kThird, 380}, {kThird, 380}}},
      {"column, lower right", true, false, false, false, TextAnchor::LowerRight,
       {{550, 90}, {510, 30}, {490, 10}}, {{40, 30}, {80, 50}, {100, 10}}},
      {"column sharing its height", true, false, true, false, TextAnchor::UpperCenter,
       {{280, 270}, {260, 140}, {250, 10}}, {{40, 120}, {80, 120}, {100, 120}}},
  };
  std::vector<RectTransform*> children;
  const Vector2 sizes[] = {{40, 30}, {60, 20}, {80, 50}, {100, 10}};
  for (int i = 0; i < 4; ++i) children.push_back(Children(1, sizes[i])[0]);
  // An inactive child must take neither its own width nor a gap: the third child starts at 10 + 40
  // + 10 = 60.
  children[1]->gameObject().SetActive(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LinearLayoutGroup* line = nullptr;
    if (c.vertical)
      line = group->gameObject().AddComponent<VerticalLayoutGroup>();
    else
      line = group->gameObject().AddComponent<HorizontalLayoutGroup>();
    line->spacing = 10;
    line->padding = {10, 10, 10, 10};
    line->childControlWidth = c.controlWidth;
    line->childControlHeight = c.controlHeight;
    line->reverseArrangement = c.reverse;
    line->childAlignment = c.alignment;
    // A group that controls size writes it into the children. Without this reset the cases after
    // the sharing row would start from stretched rects.
    for (int i = 0; i < 4; ++i) children[i]->SetSizeDelta(sizes[i]);
    ui().Layout();
    const RectTransform* shown[] = {children[0], children[2], children[3]};
    for (int i = 0; i < 3; ++i) ExpectAt(*shown[i], c.at[i], c.size[i]);
    // The frame lets the removal finish, so the next case does not have two groups arranging the
    // same children.
    Destroy(line);
    Frame();
  }
}

}  // namespace
}  // namespace engine
