#include <benchmark/benchmark.h>

#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace {

// One TweenManager::Tick of N running move tweens, each on its own root object. Yoyo loops for
// ever, so none finishes while measured.
void BM_TweenStep(benchmark::State& state) {
  engine::Runtime runtime;
  for (int64_t i = 0; i < state.range(0); ++i) {
    engine::Transform& t = engine::GameObject::Create("mover")->transform();
    engine::Tweens::Move(t, engine::Vector3(static_cast<float>(i), 1, 2), 2).SetLoops(-1, engine::LoopType::Yoyo);
  }
  engine::TweenManager& tweens = runtime.tweens();
  const float frame = 1.0f / 60;
  tweens.Tick(frame, frame);  // takes the start values
  for (auto _ : state) tweens.Tick(frame, frame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenStep)->Arg(10000);

}  // namespace
