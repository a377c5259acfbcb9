#include <benchmark/benchmark.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/platform/screen.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

GameObject* Child(GameObject& parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent.transform(), false);
  return go;
}

// A frame of N showcase chests cycling through their states (lid rotation, glow flag and scale,
// body emission): the animator's sampling and writes, with the rest of a bare frame.
void BM_AnimatorFrame(benchmark::State& state) {
  Runtime runtime;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* chest = GameObject::Create("Chest");
    GameObject* body = Child(*chest, "Body");
    body->AddComponent<MeshFilter>();
    body->AddComponent<MeshRenderer>();
    Child(*Child(*chest, "Lid Pivot"), "Lid");
    Child(*chest, "Glow");
    auto* animator = chest->AddComponent<Animator>();
    animator->controller = "animators/chest";
    animator->speed = 1 + 0.01f * float(i);  // spread over the states
  }
  for (int i = 0; i < 120; ++i) runtime.Step(1.0 / 60);
  for (auto _ : state) runtime.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

// The layout pass of a canvas whose grid places N pictures (a market page of items).
void BM_GridLayoutPass(benchmark::State& state) {
  Screen::SetSize(1080, 1920);
  Runtime runtime;
  RectTransform* root = CreateUIObject("Canvas");
  root->gameObject().AddComponent<Canvas>();
  RectTransform* page = CreateUIObject("Page", &root->transform());
  page->Stretch();
  auto* grid = page->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {160, 160};
  grid->spacing = {12, 12};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 5;
  for (int i = 0; i < state.range(0); ++i)
    CreateUIObject("Item", &page->transform())->gameObject().AddComponent<Image>()->sprite = "coin";
  runtime.Step(1.0 / 60);
  for (auto _ : state) UISystem::Current().Layout();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GridLayoutPass)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
