#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/platform/window.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "engine/runtime.h"
#include "engine/storage/read_file.h"
#include "render/pixel_checks.h"

namespace engine {

// One frame stepped, drawn and read back through a screenshot written to `file`.
inline Bitmap ShootFrame(Runtime& runtime, Renderer& renderer, const std::filesystem::path& file) {
  runtime.Step(1.0 / 60);
  renderer.RenderFrame();
  EXPECT_TRUE(renderer.SaveScreenshot(file));
  std::string error;
  auto bytes = ReadFile(file, &error);
  auto img = bytes ? DecodePng(*bytes, &error) : std::nullopt;
  EXPECT_TRUE(img) << error;
  return img ? *img : Bitmap{};
}

// A real window and renderer for tests that read pixels back; skips without a display (run the
// render tests under xvfb-run -a).
class WindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 240;

  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: run the render tests under xvfb-run -a";
    std::string error;
    window = Window::Open({kWidth, kHeight, "render test", false}, &error);
    ASSERT_TRUE(window) << error;
    renderer = CreateRenderer(window.get());
    dir = std::filesystem::temp_directory_path() / ("window_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // One frame drawn and read back through a screenshot.
  Bitmap Shoot(const char* name) { return ShootFrame(runtime, *renderer, dir / name); }
  Runtime runtime;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::filesystem::path dir;
};

}  // namespace engine
