#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/launch_options.h"
#include "engine/platform/window.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/script.h"

namespace engine {

class Input;
class InputDriver;
class PointerDispatcher;
class Renderer;
class Runtime;
class ScriptPlayer;

struct SceneEntry {
  int buildIndex;
  std::string name;
  SceneManager::Builder build;
};
using SceneCatalog = std::vector<SceneEntry>;

// The game's scenes by build index: splash, core, game, meta store. Placeholders until their
// contents land.
SceneCatalog DefaultScenes();

struct AppOptions {
  bool headless = false;
  int64_t frames = 0;             // quit after this many frames; 0 runs until asked to quit
  std::filesystem::path dataDir;  // empty: DataFolders::DefaultPersistent()
  std::optional<uint32_t> seed;   // empty: the random source seeds itself
  std::optional<Script> script;
  std::filesystem::path screenshot;  // PNG of the last frame, written when the run ends
  SceneCatalog scenes = DefaultScenes();
  std::string scene;  // the catalog entry to start with, by name; empty: build index 0
  bool timing = false;  // report the frame times when the run ends
  bool offline = false;  // the network counts as unreachable (shows the no-internet screen)
  LaunchOptions launch;  // for the game: --debug-keys, --level
  WindowOptions window;
  // Run once the runtime exists, before the first scene loads: what must start with the process
  // (the publisher SDK's initializer).
  std::vector<std::function<void()>> atProcessStart;
};

// The running game: runtime, window (unless headless), renderer, input, scenes and the loop.
// The executable and the simulator both run it.
class App {
 public:
  static constexpr double kFixedFrameSeconds = 1.0 / 60;
  static constexpr int kDefaultFrameRate = 60;

  explicit App(AppOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Data folder, log file, seed, window, renderer, input; then scene 0 loads. False with the
  // reason in *error when the window or the first scene cannot be had.
  bool Boot(std::string* error);
  // One frame of the given duration: window events, script steps, gestures, the runtime step.
  void StepFrame(double seconds);
  // Steps frames until asked to quit or out of frames: real frame times with a window, fixed
  // 1/60 s steps headless. Returns the process exit code.
  int Run();
  void Quit() { quit_ = true; }
  bool quitting() const { return quit_; }

  // The executable: flags, boot, loop. 0 when done, 1 when it could not start or a requested
  // output failed, 2 for bad usage (an unknown --scene among them).
  static int Main(const std::vector<std::string>& args, SceneCatalog scenes = DefaultScenes(),
                  std::vector<std::function<void()>> atProcessStart = {});

  const AppOptions& options() const { return options_; }
  Runtime& runtime() { return *runtime_; }
  Input& input() { return *input_; }
  PointerDispatcher& pointers() { return *pointers_; }
  InputDriver& driver() { return *driver_; }
  Renderer& renderer() { return *renderer_; }
  Window* window() { return window_.get(); }
  int64_t framesRun() const { return frames_; }

 private:
  bool LoadFirstScene(std::string* error);
  void ReportFrameTimes() const;
  void PaceFrame(double frameStartSeconds);

  AppOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<InputDriver> driver_;
  std::unique_ptr<ScriptPlayer> player_;
  Input* input_ = nullptr;
  PointerDispatcher* pointers_ = nullptr;
  int64_t frames_ = 0;
  double lastFrameSeconds_ = 0;
  std::vector<float> frameMilliseconds_;  // work per frame, pacing left out (with timing)
  std::vector<float> drawMilliseconds_, presentMilliseconds_;  // the render phase's two halves
  bool quit_ = false;
  bool logFileOpen_ = false;
};

}  // namespace engine
