/*
 * Checks when the UI has to redo its layout and draw list and when it may keep them. Build makes
 * one small widget tree, Drawn flattens the overlay's output into plain numbers, and layoutPasses
 * counts the layout work done. One test leaves the tree alone; the parameterised one applies a
 * single change and compares snapshots taken before it and after the next frame. It then forces a
 * full rebuild to confirm the kept list, and runs one more frame to confirm that nothing goes on
 * changing.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/text.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

// Every number the overlay would draw, in order.
std::vector<float> Drawn(const OverlayDrawList& list) {
  // The vectors are later compared with ==, so the match is exact and even a tiny drift between
  // two frames counts as a difference.
  std::vector<float> out;
  for (const OverlayVertex& v : list.vertices)
    out.insert(out.end(), {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
  // Indices follow all the vertices, so a change in draw order alone can still tell two snapshots
  // apart.
  for (uint32_t i : list.indices) out.push_back(float(i));
  return out;
}

// A panel (faded by a group) holding a badge, a label and a row of two cells.
struct Widgets {
  Canvas* canvas;
  Image* panel;
  Image* badge;
  Text* label;
  HorizontalLayoutGroup* row;
  Image* cell;
};

// One change and its expected cost. The name appears in failure messages and also becomes part of
// the test's own name.
struct RefreshCase {
  const char* name;
  bool laysOut;  // whether the change is one of the layout's inputs
  std::function<void(Widgets&)> change;
};

class UiRefreshTest : public UiTest, public ::testing::WithParamInterface<RefreshCase> {
 protected:
  // The badge is made before the label and the row, so making it the last sibling really changes
  // the order under the panel. The pointers are borrowed from the scene: once a case has destroyed
  // the badge, w.badge must not be used.
  Widgets Build() {
    Widgets w{};
    w.canvas = MakeCanvas();
    w.panel = MakeImage("Panel", w.canvas, {100, 50}, {600, 400});
    w.panel->gameObject().AddComponent<CanvasGroup>();
    w.badge = MakeImage("Badge", w.panel, {-200, 100}, {60, 60});
    w.badge->sprite = "circle";
    w.label = MakeRect("Label", w.panel, {0.5f, 0.5f}, {0, -100}, {400, 80})->gameObject().AddComponent<Text>();
    w.label->text = "Price 12";
    w.label->fontSize = 32;
    RectTransform* row = MakeRect("Row", w.panel, {0.5f, 0.5f}, {0, 0}, {400, 80});
    w.row = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    w.cell = MakeImage("Cell", row, {0, 0}, {50, 50});
    MakeImage("Cell2", row, {0, 0}, {50, 50});
    return w;
  }
};

TEST_F(UiRefreshTest, AnUnchangedFrameDoesNoLayoutAndKeepsTheDrawList) {
  Build();
  // The first frame has everything to build; the second lets the tree settle before the counter is
  // read.
  Frame();
  Frame();
  const uint64_t passes = ui().layoutPasses();
  const std::vector<float> before = Drawn(ui().drawList());
  // Two empty lists would compare equal and prove nothing.
  ASSERT_FALSE(before.empty());
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(ui().layoutPasses(), passes);
  EXPECT_EQ(Drawn(ui().drawList()), before);
  // A raycast in a steady frame reuses the layout too.
  EXPECT_TRUE(ui().Raycast({540 + 100, 960 + 50}).has_value());
  EXPECT_EQ(ui().layoutPasses(), passes);
}

TEST_P(UiRefreshTest, AChangeShowsOnTheNextFrame) {
  const RefreshCase& c = GetParam();
  Widgets w = Build();
  Frame();
  Frame();
  const uint64_t passes = ui().layoutPasses();
  const std::vector<float> before = Drawn(ui().drawList());
  c.change(w);
  // A single frame is the limit: a change that needs two frames to appear fails here.
  Frame();
  EXPECT_NE(Drawn(ui().drawList()), before) << c.name << " does not show";
  // Comparing two booleans tests both directions: a layout input must raise the counter, and a
  // paint-only change such as a colour must leave it where it was.
  EXPECT_EQ(ui().layoutPasses() > passes, c.laysOut) << c.name;
  // What was rewritten in place is what building the list anew gives.
  const std::vector<float> kept = Drawn(ui().drawList());
  // The snapshot is taken before this call because the rebuild replaces the list. The settled
  // counter is read after it, so passes spent on the rebuild are not blamed on the following
  // frame.
  ui().Refresh(true);
  EXPECT_EQ(Drawn(ui().drawList()), kept) << c.name;
  // Then it settles: the next frame lays out nothing.
  const uint64_t settled = ui().layoutPasses();
  const std::vector<float> after = Drawn(ui().drawList());
  Frame();
  EXPECT_EQ(ui().layoutPasses(), settled) << c.name;
  EXPECT_EQ(Drawn(ui().drawList()), after) << c.name;
}

// True does not always mean that something moves: group alpha only fades the panel, yet it counts
// as a layout input. Text counts as paint only, since the label's rect keeps its size.
INSTANTIATE_TEST_SUITE_P(
    Changes, UiRefreshTest,
    ::testing::Values(
        RefreshCase{"anchored position", true, [](Widgets& w) { w.badge->rectTransform().SetAnchoredPosition({0, 0}); }},
        RefreshCase{"size", true, [](Widgets& w) { w.badge->rectTransform().SetSizeDelta({90, 30}); }},
        RefreshCase{"anchors", true, [](Widgets& w) { w.badge->rectTransform().SetAnchors({0, 0}, {1, 1}); }},
        RefreshCase{"local position written by a tween", true,
                    [](Widgets& w) { w.badge->transform().SetLocalPosition({10, 20, 0}); }},
        RefreshCase{"scale of a parent", true, [](Widgets& w) { w.panel->transform().SetLocalScale({1.2f, 1.2f, 1}); }},
        RefreshCase{"object deactivated", true, [](Widgets& w) { w.badge->gameObject().SetActive(false); }},
        RefreshCase{"parent deactivated", true, [](Widgets& w) { w.panel->gameObject().SetActive(false); }},
        RefreshCase{"graphic disabled", true, [](Widgets& w) { w.badge->SetEnabled(false); }},
        RefreshCase{"new parent", true,
                    [](Widgets& w) { w.badge->transform().SetParent(&w.canvas->transform(), false); }},
        RefreshCase{"sibling order", true, [](Widgets& w) { w.badge->transform().SetAsLastSibling(); }},
        RefreshCase{"destroyed", true, [](Widgets& w) { Destroy(&w.badge->gameObject()); }},
        RefreshCase{"new widget", true,
                    [](Widgets& w) {
                      // The tree grows after it has settled, and the Image gives the new rect
                      // something to draw.
                      RectTransform* rt = CreateUIObject("New", &w.panel->transform());
                      rt->SetSizeDelta({30, 30});
                      rt->gameObject().AddComponent<Image>();
                    }},
        RefreshCase{"canvas size", true, [](Widgets&) { Screen::SetSize(720, 1280); }},
        RefreshCase{"group alpha", true, [](Widgets& w) { w.panel->GetComponent<CanvasGroup>()->alpha = 0.5f; }},
        RefreshCase{"layout group spacing", true, [](Widgets& w) { w.row->spacing = 25; }},
        RefreshCase{"text", false, [](Widgets& w) { w.label->text = "Price 13"; }},
        RefreshCase{"colour", false, [](Widgets& w) { w.badge->color = {1, 0, 0, 1}; }},
        RefreshCase{"colour made translucent", false, [](Widgets& w) { w.panel->color = {1, 1, 1, 0.5f}; }},
        RefreshCase{"colour made invisible", false, [](Widgets& w) { w.badge->color = {1, 1, 1, 0}; }},
        RefreshCase{"tint", false, [](Widgets& w) { w.badge->SetTint({0.5f, 0.5f, 0.5f, 1}); }},
        RefreshCase{"fill amount", false,
                    [](Widgets& w) {
                      // Build leaves the cell's type alone, so the case switches it to Filled
                      // together with the amount. A quarter fill changes what is drawn but not the
                      // rect, so no layout is expected.
                      w.cell->type = Image::Type::Filled;
                      w.cell->fillAmount = 0.25f;
                    }}),
    [](const ::testing::TestParamInfo<RefreshCase>& info) {
      // GoogleTest accepts only letters, digits and underscores here, so "new parent" becomes
      // "new_parent". Names must stay distinct after this replacement.
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace
}  // namespace engine
