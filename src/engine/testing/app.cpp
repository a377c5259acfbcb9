/*
 * Assembles the running program from parsed options and drives its frame loop. Main turns
 * arguments into options, Boot builds the data folder, log, runtime, input, window and renderer in
 * dependency order, and Run then calls StepFrame until a quit or the frame limit. Drawing happens
 * in a hook that Boot adds to the runtime's render phase. Headless runs step a fixed duration with
 * no waiting, while windowed runs measure real time and pace themselves. The timing vectors fill
 * along the way and are summarised when the loop ends.
 */
#include "engine/testing/app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "engine/audio/clip_groups.h"
#include "engine/debug_gui/debug_gui.h"
#include "engine/input/input.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/platform/log.h"
#include "engine/platform/network.h"
#include "engine/platform/random.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_files.h"
#include "engine/runtime.h"
#include "engine/storage/data_folders.h"
#include "engine/testing/command_line.h"
#include "engine/testing/input_driver.h"
#include "engine/testing/script_player.h"

namespace engine {
namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Takes a copy because nth_element reorders it. The input must not be empty, and an even count
// yields the upper middle: index 2 of 4 values.
float MedianMilliseconds(std::vector<float> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace

SceneCatalog DefaultScenes() {
  auto empty = [](Scene&) {};
  return {{0, "Splash", empty}, {1, "Core", empty}, {2, "Game", empty}, {3, "MetaStore", empty}};
}

App::App(AppOptions options) : options_(std::move(options)) {}

// Tears down users before what they use: the player was given the driver, and the driver refers to
// input services of the runtime. Each step also copes with members still null after a Boot that
// stopped early.
App::~App() {
  player_.reset();
  driver_.reset();
  if (window_) DebugGui::Shutdown();
  // The renderer goes while the runtime and the GL context it may hold things of still exist.
  renderer_.reset();
  runtime_.reset();
  window_.reset();
  if (logFileOpen_) Log::SetFile("");
}

// The data folder comes first because the log file and the shader folder are placed in it. A false
// return can leave later members such as renderer_ or player_ null, so the App is then fit only
// for destruction.
bool App::Boot(std::string* error) {
  // Without its data folder a run would play on unsaved, and without its assets with nothing loaded.
  std::string why;
  if (!DataFolders::SetPersistent(options_.dataDir.empty() ? DataFolders::DefaultPersistent() : options_.dataDir,
                                  &why) ||
      !DataFolders::CheckReadOnly(&why)) {
    if (error) *error = why;
    return false;
  }
  const std::filesystem::path logFile = DataFolders::Persistent() / "shopfloor.log";
  logFileOpen_ = Log::SetFile(logFile.string());
  if (!logFileOpen_) Log::Warn("cannot open the log file " + logFile.string() + "; logging to stderr only");
  Log::Info(std::string("Shopfloor starting ") + (options_.headless ? "headless" : "in a window") +
            ", data folder " + DataFolders::Persistent().string() + ", assets " + DataFolders::ReadOnly().string() +
            ", sounds " + SoundsFolder().string() + ", pictures " + TextureFiles::GeneratedFolder().string());
  if (options_.offline) {
    Network::SetForcedOffline(true);
    Log::Info("network forced offline (--offline)");
  }
  LaunchOptions::Set(options_.launch);
  // Seeded ahead of the runtime, the start callbacks and the first scene, so random numbers drawn
  // while those are set up already follow the seed.
  if (options_.seed) {
    Random::InitState(*options_.seed);
    Log::Info("random seed " + std::to_string(*options_.seed));
  }

  runtime_ = std::make_unique<Runtime>();
  input_ = &runtime_->Service<Input>();
  pointers_ = &runtime_->Service<PointerDispatcher>();
  driver_ = std::make_unique<InputDriver>(*input_, *pointers_);

  if (options_.headless) {
    Screen::SetSize(options_.window.width, options_.window.height);  // the shape the window would have
  } else {
    std::string why;
    window_ = Window::Open(options_.window, &why);
    if (!window_) {
      if (error) *error = why;
      return false;
    }
  }
  // Headless, window_ is null, and the renderer is created without a window.
  renderer_ = CreateRenderer(window_.get(), DataFolders::Persistent() / "shaders");
  if (window_) DebugGui::Init(*window_);
  // The hook captures this, which stays valid because App can be neither copied nor moved. The
  // debug GUI is drawn after the scene so that it lies on top, and both must come before Swap.
  // Headless frames stop after RenderFrame and so add no drawing or presenting samples.
  runtime_->AddHook(FramePhase::Render, [this] {
    const double start = SteadySeconds();
    renderer_->RenderFrame();
    if (!window_) return;
    DebugGui::Frame();
    DebugGui::Render();
    const double drawn = SteadySeconds();
    window_->Swap();
    if (!options_.timing) return;
    drawMilliseconds_.push_back(float((drawn - start) * 1000));
    presentMilliseconds_.push_back(float((SteadySeconds() - drawn) * 1000));
  });

  if (options_.script) {
    ScriptPlayer::Actions actions{
        [this](const std::filesystem::path& file) { return renderer_->SaveScreenshot(file); },
        [this] { Quit(); }};
    player_ = std::make_unique<ScriptPlayer>(*options_.script, *driver_, std::move(actions));
  }
  for (const auto& start : options_.atProcessStart) start();
  return LoadFirstScene(error);
}

bool App::LoadFirstScene(std::string* error) {
  SceneManager& scenes = runtime_->scenes();
  for (const SceneEntry& s : options_.scenes) scenes.Register(s.buildIndex, s.name, s.build);
  int first = 0;
  if (!options_.scene.empty()) {
    // Main has already refused unknown names from the command line; this check serves an App built
    // directly from options.
    const SceneEntry* named = FindScene(options_.scenes, options_.scene);
    if (!named) {
      if (error) *error = "no scene is named \"" + options_.scene + "\"";
      return false;
    }
    first = named->buildIndex;
    Log::Info("starting with scene " + named->name);
  } else if (!scenes.IsRegistered(0)) {
    if (error) *error = "no scene has build index 0, so there is nothing to start";
    return false;
  }
  scenes.LoadScene(first);
  // Now rather than at the end of the first frame, so the first frame already runs scene 0.
  scenes.ProcessPending();
  return true;
}

// The order matters: window events, script steps, queued gestures, then the runtime, so input
// injected for a frame is there when that frame runs. The script advances by the previous frame's
// duration, which is 0 on the first call. A quit from the window or the script returns before the
// runtime steps, and that frame is not counted.
void App::StepFrame(double seconds) {
  if (window_) {
    window_->PumpEvents(*input_);
    if (window_->quitRequested()) quit_ = true;
  }
  if (player_) player_->Advance(lastFrameSeconds_);
  if (quit_) return;
  driver_->BeforeFrame(seconds);
  runtime_->Step(seconds);
  lastFrameSeconds_ = seconds;
  ++frames_;
}

int App::Run() {
  // Pretends a frame began 1/60 s ago, so the first windowed step gets a normal duration instead
  // of nearly zero.
  double previousStart = SteadySeconds() - kFixedFrameSeconds;
  while (!quit_ && (options_.frames <= 0 || frames_ < options_.frames)) {
    if (options_.headless) {
      const double start = SteadySeconds();
      StepFrame(kFixedFrameSeconds);
      if (options_.timing) frameMilliseconds_.push_back(float((SteadySeconds() - start) * 1000));
      continue;
    }
    const double start = SteadySeconds();
    // Measured from start to start, so it includes the pacing wait of the frame before; the timing
    // sample below leaves the wait out.
    StepFrame(start - previousStart);
    if (options_.timing) frameMilliseconds_.push_back(float((SteadySeconds() - start) * 1000));
    previousStart = start;
    PaceFrame(start);
  }
  if (options_.timing) ReportFrameTimes();
  int code = 0;
  // Taken after the loop, so it shows the last frame; a failed write turns the exit code into 1.
  if (!options_.screenshot.empty() && !renderer_->SaveScreenshot(options_.screenshot)) code = 1;
  Log::Info("Shopfloor stopping after " + std::to_string(frames_) + " frames");
  return code;
}

// Work per frame (events, update, render, swap), without the pacing wait. The first frames load
// and warm caches, so the median is the figure to read.
void App::ReportFrameTimes() const {
  if (frameMilliseconds_.empty()) return;
  // Sorted as a copy, as the method is const. With 100 frames the median is index 50, the 90th
  // percentile index 90 and the slowest index 99.
  std::vector<float> sorted = frameMilliseconds_;
  std::sort(sorted.begin(), sorted.end());
  char line[240];
  // n is the length of this first part, and the second part is written from there, over the
  // terminating zero.
  int n = std::snprintf(line, sizeof line, "frame times over %zu frames: median %.2f ms, 90th percentile %.2f ms, slowest %.2f ms",
                        sorted.size(), sorted[sorted.size() / 2], sorted[sorted.size() * 9 / 10], sorted.back());
  // Where a windowed frame goes: handing the picture to the driver, and the swap (which waits for
  // a software rasterizer to finish).
  if (!drawMilliseconds_.empty())
    std::snprintf(line + n, sizeof line - size_t(n), "; medians of drawing %.2f ms and presenting %.2f ms",
                  MedianMilliseconds(drawMilliseconds_), MedianMilliseconds(presentMilliseconds_));
  Log::Info(line);
}

// Vsync paces the window already; a target frame rate caps it further. Without vsync the loop
// keeps to the display rate it would have had rather than spin.
void App::PaceFrame(double frameStartSeconds) {
  int target = runtime_->time().targetFrameRate();
  if (target <= 0 && !window_->vsync()) target = kDefaultFrameRate;
  if (target <= 0) return;
  // The deadline counts from the start of the frame, so work uses up part of it: at 60 frames per
  // second, 6 ms of work leaves about 10.7 ms to sleep, and work beyond 16.7 ms leaves none.
  const double wait = frameStartSeconds + 1.0 / target - SteadySeconds();
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

int App::Main(const std::vector<std::string>& args, SceneCatalog scenes,
               std::vector<std::function<void()>> atProcessStart) {
  CommandLine command;
  std::string error;
  if (!ParseCommandLine(args, command, error)) {
    std::cerr << "shopfloor: " << error << "\n"
              << "run shopfloor --help for the flags\n";
    return 2;
  }
  if (command.help) {
    std::cout << UsageText();
    return 0;
  }
  command.options.scenes = std::move(scenes);
  command.options.atProcessStart = std::move(atProcessStart);
  // Checked before an App exists, so a mistyped name exits with 2 and touches no data folder or
  // log; found in Boot it would exit with 1.
  if (!command.options.scene.empty() && !FindScene(command.options.scenes, command.options.scene)) {
    std::cerr << "shopfloor: no scene is named \"" << command.options.scene << "\"; the scenes are";
    for (const SceneEntry& s : command.options.scenes) std::cerr << " " << s.name;
    std::cerr << "\n";
    return 2;
  }
  App app(std::move(command.options));
  if (!app.Boot(&error)) {
    Log::Error(error);
    return 1;
  }
  return app.Run();
}

}  // namespace engine
