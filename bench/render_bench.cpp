/*
 * Measures the cost of a frame in two ways: with the OpenGL renderer in a real window, and on the
 * CPU alone as far as a sorted draw list. Both draw on one function that builds the store scene
 * and returns its camera. Each benchmark runs one untimed step before its loop, and the window
 * case also renders once. The CPU case has no window, so it sets the screen size itself and makes
 * its view from the returned camera.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"
#include "engine/render/figure_animator.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_loader.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace {

using namespace engine;

// A store aisle as a level shows it: four stocked shelves, the checkout, seven figures walking,
// a particle effect, a glowing scanner line and two price labels.
Camera* BuildStoreScene() {
  Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->transform().SetPosition({0, 6, -9});
  cam->transform().LookAt({0, 0.8f, 1});
  GameObject::Create("sun")->AddComponent<Light>()->transform().SetEulerAngles({50, -30, 0});
  GameObject* floor = GameObject::Create("floor");
  floor->AddComponent<MeshFilter>()->SetPrimitive({PrimitiveShape::Plane, {20, 1, 20}});
  floor->AddComponent<MeshRenderer>()->material()->SetColor({0.85f, 0.82f, 0.75f, 1});

  const char* goods[] = {"models/can", "models/bottle", "models/box", "models/carton"};
  // The shelves stand 3 apart, at x = -4.5, -1.5, 1.5 and 4.5.
  for (int s = 0; s < 4; ++s) {
    GameObject* shelf = ModelLoader::Spawn("models/shelf");
    shelf->transform().SetPosition({-4.5f + s * 3.0f, 0, 4});
    for (int board = 0; board < 3; ++board)
      for (int i = 0; i < 8; ++i) {
        // Adding board and shelf to the index shifts the order of goods from one board to the
        // next. On shelf 1, board 2, item 3 takes (3 + 2 + 1) % 4 = 2, the box.
        GameObject* g = ModelLoader::Spawn(goods[(i + board + s) % 4], &shelf->transform());
        // The shelf is the parent, so this is relative to it: eight goods from x = -0.85 to 0.83
        // on each board, 96 in the whole scene.
        g->transform().SetLocalPosition({-0.85f + i * 0.24f, 0.7f + board * 0.45f, 0});
      }
  }
  ModelLoader::Spawn("models/conveyor")->transform().SetPosition({0, 0, -1});
  ModelLoader::Spawn("models/register")->transform().SetPosition({2, 0.98f, -1});
  ModelLoader::Spawn("models/scale")->transform().SetPosition({-2, 0.98f, -1});
  const char* people[] = {"models/customer_1", "models/customer_2", "models/customer_3", "models/customer_4",
                          "models/customer_5", "models/customer_6", "models/cashier"};
  for (int i = 0; i < 7; ++i) {
    GameObject* f = ModelLoader::Spawn(people[i]);
    f->transform().SetPosition({-4.5f + i * 1.5f, 0, 1.5f});
    // True for figures 0, 2, 4 and 6, false for the other three.
    f->AddComponent<FigureAnimator>()->SetBool("isWalking", i % 2 == 0);
  }
  auto* fx = GameObject::Create("fx")->AddComponent<ParticleSystem>();
  fx->transform().SetPosition({0, 1.5f, -1});
  // With both ends of the lifetime at 1.5 s, this rate tends to about 150 live particles, so the
  // load is steady only after the first 1.5 s.
  fx->rateOverTime = 100;
  fx->startLifetime = {1.5f, 1.5f};
  fx->startSize = {0.1f, 0.2f};
  fx->startSpeed = {1, 2};
  auto* beam = GameObject::Create("beam")->AddComponent<GlowLine>();
  beam->SetPositions({{-1.4f, 1.1f, -1}, {1.4f, 1.1f, -1}});
  for (int i = 0; i < 2; ++i) {
    auto* label = GameObject::Create("price")->AddComponent<TextMesh3D>();
    label->text = i ? "$ 4.99" : "$ 12.50";
    label->fontSize = 0.4f;
    label->transform().SetPosition({-1.5f + 3 * i, 2.5f, 3.6f});
  }
  return cam;
}

// Frame time of the OpenGL back end at 1280x720 (Mesa's software renderer under Xvfb).
void BM_RenderFrame_Store720p(benchmark::State& state) {
  // getenv gives null for an unset variable, so that is tested before the empty string.
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("needs a display: run under xvfb-run -a");
    return;
  }
  std::string error;
  auto window = Window::Open({1280, 720, "render bench", false}, &error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Declared after the window and so destroyed before it, which matters because the renderer is
  // given a bare pointer to the window.
  auto renderer = CreateRenderer(window.get());
  Runtime runtime;
  if (state.range(0)) {
    BuildStoreScene();
  } else {
    // The empty scene still gets a camera, so the two cases differ in what there is to draw.
    GameObject::Create("cam")->AddComponent<Camera>();
  }
  runtime.Step(1.0 / 60);
  renderer->RenderFrame();  // uploads
  for (auto _ : state) {
    runtime.Step(1.0 / 60);
    renderer->RenderFrame();
    window->Swap();
  }
  // Counts the drawables the render world holds, not those drawn in a frame; it stays 0 if there
  // is no world.
  size_t draws = 0;
  if (RenderWorld* w = RenderWorld::Current()) draws = w->drawables().size();
  state.counters["drawables"] = double(draws);
}
// Arg 0: an empty scene (clear, copy to the window, swap), the fixed cost; 1: the store.
BENCHMARK(BM_RenderFrame_Store720p)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The CPU side of a frame without a GPU: a frame step with the figures walking, then collecting
// and sorting the store's draw list.
void BM_StepCollectSort_Store(benchmark::State& state) {
  // The same size as the window benchmark, so both see the store in the same shape of view.
  Screen::SetSize(1280, 720);
  Runtime runtime;
  Camera* cam = BuildStoreScene();
  runtime.Step(1.0 / 60);
  DrawList list;
  for (auto _ : state) {
    runtime.Step(1.0 / 60);
    list.Clear();
    // Made again after each step, inside the timed part, as a real frame would need once the
    // camera moves.
    const RenderView view = RenderView::Of(*cam);
    RenderWorld::Current()->Collect(view, list);
    list.Sort();
    benchmark::DoNotOptimize(list.items().data());
  }
  // The counters describe the list of the last iteration only.
  state.counters["items"] = double(list.items().size());
  size_t triangles = 0, vertices = 0;
  for (const DrawItem& i : list.items()) {
    triangles += i.submesh.indexCount / 3;
    // Adds the vertices of the whole mesh for each draw item, so a mesh used by several items
    // counts several times. The triangles above come from the item's own submesh.
    vertices += i.mesh->positions.size();
  }
  state.counters["triangles"] = double(triangles);
  state.counters["vertices"] = double(vertices);
}
BENCHMARK(BM_StepCollectSort_Store)->Unit(benchmark::kMicrosecond);

}  // namespace
