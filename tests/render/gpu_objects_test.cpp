#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/platform/window.h"
#include "engine/render/png.h"
#include "engine/render/camera.h"
#include "engine/render/draw_batches.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/storage/read_file.h"
#include "render/pixel_checks.h"

namespace engine {
namespace gpu_objects_test {

constexpr int kWidth = 160, kHeight = 120;

// What the GPU holds for the objects a level made. Needs a display (xvfb-run -a); runs in a
// desktop OpenGL context and in an OpenGL ES 3 one (GetParam()).
class GpuObjects : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: run the render tests under xvfb-run -a";
    std::string error;
    window = Window::Open({kWidth, kHeight, "gpu objects test", false, GetParam()}, &error);
    ASSERT_TRUE(window) << error;
    renderer = CreateRenderer(window.get());
    Camera* screen = GameObject::Create("screen")->AddComponent<Camera>();
    screen->transform().SetPosition({0, 0, -5});
  }

  GpuObjectCount Frame() {
    runtime.Step(1.0 / 60);
    renderer->RenderFrame();
    return renderer->gpuObjects();
  }

  // A unit quad facing the screen camera, with unused vertices after it: too large to be merged
  // with others on the CPU, it is drawn from its own GPU buffers.
  static std::shared_ptr<Mesh> Quad(const char* name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    m->positions = {{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}};
    m->normals.assign(4, {0, 0, -1});
    m->uvs = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    const size_t size = DrawBatches::kMaxMergedVertices + 1;
    m->positions.resize(size, {-1, -1, 0});
    m->normals.resize(size, {0, 0, -1});
    m->uvs.resize(size);
    m->indices = {0, 1, 2, 1, 3, 2};
    m->RecalculateBounds();
    return m;
  }

  Color CentrePixel() {
    const auto file = std::filesystem::temp_directory_path() / ("gpu_objects_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(renderer->SaveScreenshot(file));
    auto bytes = ReadFile(file);
    std::filesystem::remove(file);
    auto img = bytes ? DecodePng(*bytes) : std::nullopt;
    return img ? PixelAt(*img, kWidth / 2, kHeight / 2) : Color{};
  }

  Runtime runtime;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

// Shows a render texture in a corner of the screen, as a UI raw image would.
int ShowInCorner(const RenderTexture* picture) {
  return Overlays::Add(0, [picture](OverlayDrawList& list) {
    const uint32_t base = uint32_t(list.vertices.size());
    const Color white = Color::White();
    list.vertices.push_back({{0, 0}, {0, 0}, white});
    list.vertices.push_back({{20, 0}, {1, 0}, white});
    list.vertices.push_back({{20, 20}, {1, 1}, white});
    list.vertices.push_back({{0, 20}, {0, 1}, white});
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    list.commands.push_back({nullptr, picture, false, {}, uint32_t(list.indices.size() - 6), 6});
  });
}

TEST_P(GpuObjects, ALevelsMeshesTexturesAndTargetsGoWithIt) {
  const GpuObjectCount before = Frame();

  // The level: a textured mesh of its own, one that something outside the level still holds
  // (a cache), and a camera filming into a texture that the UI shows.
  GameObject* level = GameObject::Create("level");
  auto picture = std::make_unique<Texture>(4, 4, "level picture");
  for (uint8_t& c : picture->EditPixels()) c = 200;
  auto own = Quad("own");
  const std::shared_ptr<Mesh> cached = Quad("cached");
  for (const auto& [mesh, x] : {std::pair{own, -1.5f}, std::pair{cached, 1.5f}}) {
    GameObject* go = GameObject::Create(mesh->name);
    go->transform().SetParent(&level->transform());
    go->transform().SetPosition({x, 0, 0});
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->material()->lit = false;
    r->material()->SetMainTexture(picture.get());
  }
  own.reset();
  auto target = std::make_unique<RenderTexture>(64, 64);
  GameObject* eye = GameObject::Create("filming");
  eye->transform().SetParent(&level->transform());
  auto* filming = eye->AddComponent<Camera>();
  filming->SetTargetTexture(target.get());
  const int shown = ShowInCorner(target.get());

  const GpuObjectCount during = Frame();
  EXPECT_EQ(during, (GpuObjectCount{before.meshes + 2, before.textures + 1, before.targets + 1}));
  EXPECT_EQ(Frame(), during) << "a second frame of the same level makes nothing new";

  // The level goes: its objects at the end of the frame, and what its components owned.
  Destroy(level);
  Overlays::Remove(shown);
  runtime.Step(1.0 / 60);
  picture.reset();
  target.reset();
  EXPECT_EQ(Frame(), (GpuObjectCount{before.meshes + 1, before.textures, before.targets}))
      << "only the mesh still held outside the level stays";
}

TEST_P(GpuObjects, AReleasedRenderTextureHoldsNoFramebufferUntilFilmedAgain) {
  RenderTexture picture(64, 64);
  Camera* filming = GameObject::Create("filming")->AddComponent<Camera>();
  filming->SetTargetTexture(&picture);
  const int shown = ShowInCorner(&picture);
  const size_t before = Frame().targets;
  ASSERT_GE(before, 1u);

  // As a panel closing does: its camera stops and its texture is released.
  filming->SetEnabled(false);
  picture.Release();
  EXPECT_EQ(Frame().targets, before - 1);
  EXPECT_EQ(Frame().targets, before - 1) << "nothing films it, so nothing rebuilds it";

  filming->SetEnabled(true);
  EXPECT_EQ(Frame().targets, before) << "filmed again, it gets a framebuffer again";
  Overlays::Remove(shown);
}

// Arrays a mesh leaves empty are not uploaded; what it has still draws as it should.
TEST_P(GpuObjects, AMeshDrawsWithTheVertexArraysItHas) {
  const Color paint{0.9f, 0.6f, 0.3f, 1}, tint{0.5f, 1, 0.5f, 1}, tinted{0.45f, 0.6f, 0.15f, 1};
  struct Case {
    const char* what;
    bool uvs, colors;
    Color shows;
  };
  for (const Case& c : {Case{"every array", true, true, tinted}, Case{"no uvs", false, true, tinted},
                        Case{"no uvs, no colours", false, false, paint}}) {
    auto mesh = Quad(c.what);
    if (!c.uvs) mesh->uvs.clear();
    if (c.colors) mesh->colors.assign(mesh->positions.size(), tint);
    GameObject* go = GameObject::Create(c.what);
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->material()->lit = false;
    r->material()->SetColor(paint);
    Frame();
    ExpectNear(CentrePixel(), c.shows, c.what);
    Destroy(go);
    runtime.Step(1.0 / 60);
  }
}

INSTANTIATE_TEST_SUITE_P(Contexts, GpuObjects, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Es3" : "Core33"; });

}  // namespace gpu_objects_test
}  // namespace engine
