#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/screen.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

RectTransform* Child(Transform& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                     Vector2 size) {
  RectTransform* rt = CreateUIObject(name, &parent);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

// A market-like list: rows of five elements each (a button background, an icon, a label, a
// price bar and a badge), on a stretched panel of a portrait canvas.
Canvas* BuildList(int elements, float match = 0) {
  RectTransform* root = CreateUIObject("Canvas");
  Canvas* canvas = root->gameObject().AddComponent<Canvas>();
  root->gameObject().AddComponent<CanvasScaler>()->matchWidthOrHeight = match;
  RectTransform* panel = Child(root->transform(), "Panel", {0, 0}, {1, 1}, {0, 0}, {-40, -40});
  for (int i = 0; i + 5 <= elements; i += 5) {
    const float y = -40.0f - float(i / 5) * 30;
    RectTransform* row = Child(panel->transform(), "Row", {0, 1}, {1, 1}, {0, y}, {-20, 28});
    row->gameObject().AddComponent<Image>()->sprite = "rounded";
    row->gameObject().AddComponent<Button>();
    Child(row->transform(), "Icon", {0, 0.5f}, {0, 0.5f}, {20, 0}, {24, 24})->gameObject().AddComponent<Image>()->sprite =
        "coin";
    Text* label = Child(row->transform(), "Label", {0, 0}, {1, 1}, {40, 0}, {-120, 0})->gameObject().AddComponent<Text>();
    label->text = "Item " + std::to_string(i / 5);
    label->fontSize = 20;
    Image* bar = Child(row->transform(), "Bar", {1, 0.5f}, {1, 0.5f}, {-60, 0}, {80, 10})->gameObject().AddComponent<Image>();
    bar->type = Image::Type::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    Child(row->transform(), "Badge", {1, 1}, {1, 1}, {-5, -5}, {12, 12})->gameObject().AddComponent<Image>()->sprite =
        "circle";
  }
  return canvas;
}

// One frame's UI work with a touch: the layout pass and draw list of the frame (geometry already
// built, as in a steady frame), then one hit test that falls through every row to the panel.
void BM_UiLayoutAndHitTest(benchmark::State& state) {
  Screen::SetSize(1080, 1920);
  Runtime runtime;
  BuildList(int(state.range(0)));
  UISystem& ui = UISystem::Current();
  runtime.Step(1.0 / 60);  // first build of every widget's geometry
  const Vector2 point(1060, 60);  // on the panel, below the rows
  for (auto _ : state) {
    ui.Refresh(true);
    benchmark::DoNotOptimize(ui.Raycast(point));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiLayoutAndHitTest)->Arg(300)->Unit(benchmark::kMicrosecond);

// A whole headless frame of the same canvas when nothing in it changed: no layout, no rebuild.
void BM_UiSteadyFrame(benchmark::State& state) {
  Screen::SetSize(1080, 1920);
  Runtime runtime;
  BuildList(int(state.range(0)));
  runtime.Step(1.0 / 60);
  for (auto _ : state) runtime.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiSteadyFrame)->Arg(300)->Unit(benchmark::kMicrosecond);

// The same canvas when every widget must be rebuilt: matched on height, a phone and a tablet
// screen give different canvas widths and scales, so every row, label and bar is rebuilt.
void BM_UiRebuildAll(benchmark::State& state) {
  Screen::SetSize(1080, 1920);
  Runtime runtime;
  BuildList(int(state.range(0)), 1);
  UISystem& ui = UISystem::Current();
  runtime.Step(1.0 / 60);
  bool tablet = false;
  for (auto _ : state) {
    tablet = !tablet;
    Screen::SetSize(tablet ? 1536 : 1080, tablet ? 2048 : 1920);
    ui.Refresh(true);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiRebuildAll)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
