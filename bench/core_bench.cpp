#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace {

class Empty : public engine::Component {
 public:
  void Update() override {}
};

// One frame of N active components with an empty Update.
void BM_UpdateDispatch(benchmark::State& state) {
  engine::Runtime runtime;
  for (int64_t i = 0; i < state.range(0); ++i) engine::GameObject::Create("o")->AddComponent<Empty>();
  runtime.Step(1.0 / 60);  // runs the Starts
  for (auto _ : state) runtime.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

// The floor: a plain loop of virtual Update calls over the same components.
void BM_VirtualCallBaseline(benchmark::State& state) {
  engine::Runtime runtime;
  std::vector<engine::Component*> components;
  for (int64_t i = 0; i < state.range(0); ++i)
    components.push_back(engine::GameObject::Create("o")->AddComponent<Empty>());
  for (auto _ : state) {
    for (engine::Component* c : components) c->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VirtualCallBaseline)->Arg(10000);

}  // namespace
