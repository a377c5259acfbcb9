#include <benchmark/benchmark.h>

#include "engine/scene/game_object.h"
#include "engine/testing/simulator.h"

namespace {

class Button : public engine::Component {
 public:
  void OnPointerClick(const engine::PointerEventData&) override { ++clicks; }
  int clicks = 0;
};

engine::SimulatorOptions WithButtons(int count) {
  engine::SimulatorOptions o;
  o.scenes = {{0, "Bench", [count](engine::Scene& s) {
                 for (int i = 0; i < count; ++i)
                   s.Create("Button" + std::to_string(i))->AddComponent<Button>();
               }}};
  return o;
}

// One headless frame of the app around an idle scene: input, dispatch, the frame loop, the null
// renderer. The fixed cost every simulated test frame pays.
void BM_SimulatorFrame(benchmark::State& state) {
  engine::Simulator sim(WithButtons(static_cast<int>(state.range(0))));
  sim.Boot();
  sim.Frames(1);
  for (auto _ : state) sim.Frames(1);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimulatorFrame)->Arg(0)->Arg(1000);

// A tap by name on the last of N objects: the lookup, two frames and the delivery.
void BM_SimulatorTapByName(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Simulator sim(WithButtons(count));
  sim.Boot();
  const std::string name = "Button" + std::to_string(count - 1);
  for (auto _ : state) sim.Tap(name);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimulatorTapByName)->Arg(1000);

}  // namespace
