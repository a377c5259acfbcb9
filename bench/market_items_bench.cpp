// The market items as the screens show them: one copy of every item and money product made from
// its template, and the draw list of all of them in view (a shop level's conveyor, a market
// shelf and a chest round show a few at a time).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/templates.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/render_world.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "itemgen/item_template.h"

namespace market_items_bench {

using namespace engine;

// Loads the template of each item object and returns the roots. If the object list or a template
// fails to load, it marks the benchmark as skipped and returns an empty list; the callers carry
// on, but their timed loops then run no iterations.
std::vector<const GameObject*> ItemTemplates(benchmark::State& state) {
  std::vector<const GameObject*> out;
  auto objects = tools::ItemObjects();
  if (!objects) {
    state.SkipWithError(objects.error().c_str());
    return out;
  }
  for (const std::string& object : *objects) {
    auto root = LoadTemplate(object);
    if (!root) {
      state.SkipWithError(root.error().c_str());
      return {};
    }
    out.push_back(*root);
  }
  return out;
}

void BM_InstantiateMarketItems(benchmark::State& state) {
  Log::SetStderr(false);
  Runtime runtime;
  const std::vector<const GameObject*> templates = ItemTemplates(state);
  // Keeps its capacity when cleared, so the vector grows only during the first iteration.
  std::vector<GameObject*> copies;
  for (auto _ : state) {
    for (const GameObject* t : templates) copies.push_back(Instantiate(*t));
    // Destroying the copies is not part of the measurement.
    state.PauseTiming();
    for (GameObject* copy : copies) runtime.DestroyNow(*copy);
    copies.clear();
    state.ResumeTiming();
  }
  // One iteration copies each template once, so items are single copies.
  state.SetItemsProcessed(state.iterations() * int64_t(templates.size()));
}
BENCHMARK(BM_InstantiateMarketItems)->Unit(benchmark::kMicrosecond);

void BM_CollectMarketItems(benchmark::State& state) {
  Log::SetStderr(false);
  Runtime runtime;
  const std::vector<const GameObject*> templates = ItemTemplates(state);
  Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->transform().SetPosition({0, 2.5f, -3});
  cam->transform().LookAt({0, 0, 0});
  GameObject::Create("sun")->AddComponent<Light>()->transform().SetEulerAngles({50, -30, 0});
  // Lays the items out in rows of seven, 0.35 apart and centred on x = 0. The integer division i /
  // 7 gives the row: item 9 is in column 2 of row 1, at x = -0.35, z = -0.525.
  for (size_t i = 0; i < templates.size(); ++i)
    Instantiate(*templates[i])->transform().SetPosition({(float(i % 7) - 3) * 0.35f, 0, (float(i / 7) - 2.5f) * 0.35f});
  // The only step. Nothing moves during the timed loop, so each pass collects the same scene.
  runtime.Step(1.0 / 60);
  DrawList list;
  for (auto _ : state) {
    list.Clear();
    RenderWorld::Current()->Collect(RenderView::Of(*cam), list);
    list.Sort();
    benchmark::DoNotOptimize(list.items().data());
  }
  // The list still holds the last pass, and the counters are taken from it. Three indices make one
  // triangle.
  size_t triangles = 0;
  for (const DrawItem& i : list.items()) triangles += i.submesh.indexCount / 3;
  state.counters["draws"] = double(list.items().size());
  state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_CollectMarketItems)->Unit(benchmark::kMicrosecond);

}  // namespace market_items_bench
