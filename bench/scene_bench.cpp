#include <benchmark/benchmark.h>

#include <vector>

#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

class Shelf : public engine::Component {};
class Till : public engine::Component {};

// One Till among 5,000 objects that each hold a Shelf.
void BM_FindFirstObjectByType(benchmark::State& state) {
  engine::Runtime runtime;
  for (int64_t i = 0; i < state.range(0); ++i) engine::GameObject::Create("shelf")->AddComponent<Shelf>();
  engine::GameObject::Create("till")->AddComponent<Till>();
  for (auto _ : state) benchmark::DoNotOptimize(engine::FindFirstObjectByType<Till>());
}
BENCHMARK(BM_FindFirstObjectByType)->Arg(5000);

// Asks every object of a chain N deep whether it is active, after one toggle near the top.
void BM_ActiveInHierarchyDeep(benchmark::State& state) {
  engine::Runtime runtime;
  std::vector<engine::GameObject*> chain;
  for (int64_t i = 0; i < state.range(0); ++i) {
    chain.push_back(engine::GameObject::Create("node"));
    if (i > 0) chain.back()->transform().SetParent(&chain[size_t(i) - 1]->transform());
  }
  for (auto _ : state) {
    chain[1]->SetActive(!chain[1]->activeSelf());
    for (engine::GameObject* o : chain) benchmark::DoNotOptimize(o->activeInHierarchy());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ActiveInHierarchyDeep)->Arg(100)->Arg(1000)->Complexity();

engine::Routine Forever() {
  for (;;) co_await engine::NextFrame();
}

// Starts N routines on one component, then stops them one by one, oldest first.
void BM_RoutineChurn(benchmark::State& state) {
  engine::Runtime runtime;
  auto* host = engine::GameObject::Create("host")->AddComponent<Shelf>();
  std::vector<engine::RoutineHandle> handles(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    for (auto& h : handles) h = host->StartRoutine(Forever());
    for (auto& h : handles) host->StopRoutine(h);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RoutineChurn)->Arg(1000)->Arg(10000)->Complexity();

// Unloading a scene of N root objects, each with a child and a component.
void BM_SceneTeardown(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::Runtime runtime;
  for (auto _ : state) {
    state.PauseTiming();
    auto& scenes = runtime.scenes();
    engine::Scene& scene = scenes.activeScene();
    for (int64_t i = 0; i < state.range(0); ++i) {
      engine::GameObject* root = scene.Create("root");
      root->AddComponent<Shelf>();
      scene.Create("child", &root->transform());
    }
    state.ResumeTiming();
    for (engine::GameObject* root : scene.GetRootGameObjects()) runtime.DestroyNow(*root);
    benchmark::DoNotOptimize(scene.objects().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SceneTeardown)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
