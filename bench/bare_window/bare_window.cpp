// The memory and CPU floor of a window: the engine's window and GL context at a given size,
// swapped each frame with nothing drawn. Compare a game run against it under the same display:
//   bare_window [--size WxH] [--frames N] [--gles]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/runtime.h"

int main(int argc, char** argv) {
  engine::WindowOptions options{1280, 720, "bare window", false};
  long frames = 600;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--gles") {
      options.gles = true;
    } else if (flag == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) return 2;
    } else if (flag == "--frames" && i + 1 < argc) {
      frames = std::atol(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: bare_window [--size WxH] [--frames N] [--gles]\n");
      return 2;
    }
  }
  std::string error;
  auto window = engine::Window::Open(options, &error);
  if (!window) {
    std::fprintf(stderr, "bare_window: %s\n", error.c_str());
    return 1;
  }
  engine::Runtime runtime;  // the events need somewhere to go
  engine::Input& input = runtime.Service<engine::Input>();
  // The game's pace without vsync: 60 frames a second.
  const auto frame = std::chrono::microseconds(16667);
  auto next = std::chrono::steady_clock::now();
  for (long f = 0; f < frames && !window->quitRequested(); ++f) {
    window->PumpEvents(input);
    window->Swap();
    next += frame;
    std::this_thread::sleep_until(next);
  }
  return 0;
}
