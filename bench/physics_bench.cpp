/*
 * Times a fixed step of a pile of dynamic boxes, and ray casts against a field of static ones.
 * Both scenes come from the same box helper; a box turns dynamic when a Rigidbody is added to it
 * afterwards.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

GameObject* StaticBox(const Vector3& at, const Vector3& size) {
  GameObject* go = GameObject::Create("box");
  go->transform().SetPosition(at);
  go->AddComponent<BoxCollider>()->SetSize(size);
  return go;
}

// One fixed step of a pile of dynamic boxes, kept awake so every step solves the whole pile.
void BM_PhysicsStep(benchmark::State& state) {
  Runtime runtime;
  StaticBox({0, -0.5f, 0}, {40, 1, 40});
  std::vector<Rigidbody*> bodies;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    // Layers of 5 by 5 boxes with gaps of 0.01. Box 37 is in column 2, row 2 of layer 1, at (2.02,
    // 1.51, 2.02); 200 boxes make 8 layers.
    GameObject* go = StaticBox({(i % 5) * 1.01f, 0.5f + (i / 25) * 1.01f, ((i / 5) % 5) * 1.01f}, {1, 1, 1});
    bodies.push_back(go->AddComponent<Rigidbody>());
  }
  // Lets the pile settle for one simulated second before the clock starts.
  for (int i = 0; i < 50; ++i) runtime.Step(0.02);
  for (auto _ : state) {
    state.PauseTiming();
    for (Rigidbody* rb : bodies) rb->WakeUp();
    state.ResumeTiming();
    runtime.Step(0.02);
  }
}
BENCHMARK(BM_PhysicsStep)->Arg(200)->Unit(benchmark::kMicrosecond);

// Ray casts into a scene of 500 static boxes; items are rays.
void BM_Raycast(benchmark::State& state) {
  Runtime runtime;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> across(-25, 25), up(0, 4), unit(-1, 1);
  for (int i = 0; i < 500; ++i) StaticBox({across(rng), up(rng), across(rng)}, {1, 1, 1});
  const int rays = static_cast<int>(state.range(0));
  // Rays start at height 2, in the middle of the range of box centres, and their vertical part is
  // scaled by 0.2 to keep them flatter.
  std::vector<Ray> list;
  for (int i = 0; i < rays; ++i)
    list.push_back(Ray{{across(rng), 2, across(rng)}, glm::normalize(Vector3(unit(rng), unit(rng) * 0.2f, unit(rng)))});
  Physics::Raycast(list[0]);  // applies the pending additions
  int hits = 0;
  for (auto _ : state) {
    RaycastHit hit;
    for (const Ray& r : list) hits += Physics::Raycast(r, &hit, 50);
  }
  // Using the count keeps the compiler from dropping the casts.
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * rays);
}
BENCHMARK(BM_Raycast)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
