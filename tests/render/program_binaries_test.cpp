/*
 * Checks that shader programs compiled by one renderer are kept as files and loaded by the next
 * one instead of being compiled again. SetUp builds a small scene and clears the directory for the
 * files; Run then puts a new renderer on that directory, shoots the scene and returns the picture
 * with the renderer's program counts. The tests compare counts and pixels over two or three calls
 * of Run, whose order matters: the first fills the directory that the later ones read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "render/window_fixture.h"

namespace engine {
namespace program_binaries_test {

constexpr int kWidth = 160, kHeight = 120;

// Shader programs kept between runs. Needs a display (xvfb-run -a); runs in a desktop OpenGL
// context and in an OpenGL ES 3 one (GetParam()).
class ProgramBinaries : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: run the render tests under xvfb-run -a";
    std::string error;
    window = Window::Open({kWidth, kHeight, "program binaries test", false, GetParam()}, &error);
    ASSERT_TRUE(window) << error;
    dir = std::filesystem::temp_directory_path() / ("program_binaries_" + std::to_string(::getpid()));
    // Files left by an earlier process with the same id would be loaded, while the first run has
    // to start with nothing kept.
    std::filesystem::remove_all(dir);
    Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->transform().SetPosition({0, 0, -5});
    cam->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    GameObject* box = GameObject::Create("box");
    box->AddComponent<MeshFilter>()->SetPrimitive({PrimitiveShape::Box, {2, 2, 2}});
    box->AddComponent<MeshRenderer>()->material()->SetColor({0.9f, 0.4f, 0.1f, 1});
    GameObject* label = GameObject::Create("label");
    label->transform().SetPosition({0, -1.6f, -1.2f});
    label->AddComponent<TextMesh3D>()->text = "kept";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // A fresh renderer over the kept programs draws a frame; its picture and what it built.
  std::pair<Bitmap, ProgramCount> Run(const char* name) {
    // The renderer ends with each call, so the next one can get its programs only from the files
    // in dir or by compiling them.
    std::unique_ptr<Renderer> renderer = CreateRenderer(window.get(), dir);
    const auto file = dir / name;
    Bitmap img = ShootFrame(runtime, *renderer, file);
    std::filesystem::remove(file);
    return {std::move(img), renderer->programs()};
  }

  size_t KeptFiles() const {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) n += entry.path().extension() == ".bin";
    return n;
  }

  Runtime runtime;
  std::unique_ptr<Window> window;
  std::filesystem::path dir;
};

TEST_P(ProgramBinaries, TheNextRunLoadsWhatTheFirstCompiledAndDrawsTheSame) {
  const auto [first, built] = Run("first.png");
  EXPECT_GE(built.compiled, 2u) << "the box and the label's text";
  EXPECT_EQ(built.loaded, 0u);
  // One .bin file for each program compiled.
  EXPECT_EQ(KeptFiles(), built.compiled);

  const auto [next, again] = Run("next.png");
  // Compiled comes first, loaded second: nothing is compiled, and as many are loaded as the first
  // run compiled.
  EXPECT_EQ(again, (ProgramCount{0, built.compiled}));
  ASSERT_EQ(next.pixels.size(), first.pixels.size());
  EXPECT_TRUE(next.pixels == first.pixels) << "the same picture from loaded programs";
}

// A binary the driver refuses (a driver update, a damaged file) is compiled anew and kept again.
TEST_P(ProgramBinaries, ARefusedBinaryIsCompiledAndReplaced) {
  const auto [first, built] = Run("first.png");
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Opened for reading and writing: output alone would truncate the file and leave nothing to
    // seek in.
    std::fstream f(entry.path(), std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(-16, std::ios::end);  // inside the driver's part, behind the cache's own header
    // Sixteen bytes over the last sixteen, so the file keeps its length and only its content is
    // wrong.
    f.write("damaged damaged!", 16);
  }
  const auto [mended, rebuilt] = Run("mended.png");
  EXPECT_EQ(rebuilt, (ProgramCount{built.compiled, 0}));
  EXPECT_TRUE(mended.pixels == first.pixels);
  EXPECT_EQ(Run("after.png").second, (ProgramCount{0, built.compiled})) << "the replaced binaries load again";
}

INSTANTIATE_TEST_SUITE_P(Contexts, ProgramBinaries, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Es3" : "Core33"; });

}  // namespace program_binaries_test
}  // namespace engine
