/*
 * Times two parts of navigation on the same made-up store: building the nav mesh, and moving a
 * crowd of agents over it. The crowd case needs one runtime step before it sets destinations,
 * because that step builds the mesh. Its timed loop then steps the navigation system alone, not
 * whole frames.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// A 40 x 40 m store floor with 30 shelves on it, under one surface.
NavMeshSurface* StoreFloor() {
  GameObject* store = GameObject::Create("store");
  auto* surface = store->AddComponent<NavMeshSurface>();
  auto add = [&](const Vector3& at, const Vector3& size) {
    GameObject* go = GameObject::Create("part");
    go->transform().SetParent(&store->transform());
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>()->SetSize(size);
  };
  add({0, -0.5f, 0}, {40, 1, 40});
  // Five rows of six shelves: x runs from -15 to 15 in steps of 6, z from -14 to 14 in steps of 7.
  // Shelf 8 stands at x = -3, z = -7.
  for (int i = 0; i < 30; ++i) add({-15.0f + (i % 6) * 6, 1, -14.0f + (i / 6) * 7}, {3, 2, 1.2f});
  return surface;
}

void BM_NavmeshBuild(benchmark::State& state) {
  Runtime runtime;
  NavMeshSurface* surface = StoreFloor();
  surface->buildOnStart = false;
  for (auto _ : state) benchmark::DoNotOptimize(surface->BuildNavMesh());
}
BENCHMARK(BM_NavmeshBuild)->Unit(benchmark::kMillisecond);

// One crowd update of agents walking between random points of the store.
void BM_CrowdUpdate(benchmark::State& state) {
  Runtime runtime;
  StoreFloor();
  // The fixed seed gives the same sequence of random numbers on each run.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> across(-18, 18);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* go = GameObject::Create("shopper");
    // Agents start alternately at z = -17.5 and 17.5, clear of the shelves, which reach to 14.6
    // either way.
    go->transform().SetPosition({across(rng), 0, -17.5f + (i % 2) * 35});
    agents.push_back(go->AddComponent<NavMeshAgent>());
  }
  runtime.Step(1.0 / 60);  // builds the mesh
  auto retarget = [&] {
    for (NavMeshAgent* a : agents)
      if (!a->hasPath() && !a->pathPending()) a->SetDestination({across(rng), 0, across(rng)});
  };
  retarget();
  for (int i = 0; i < 30; ++i) runtime.Step(1.0 / 60);
  NavigationSystem& navigation = NavigationSystem::Get();
  int64_t frame = 0;
  for (auto _ : state) {
    // Once per 60 steps, a simulated second, agents with no path and none pending get a new
    // target, so the crowd keeps walking.
    if (++frame % 60 == 0) {
      state.PauseTiming();
      retarget();
      state.ResumeTiming();
    }
    navigation.Step(1.0f / 60);
  }
}
BENCHMARK(BM_CrowdUpdate)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
