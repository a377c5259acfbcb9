#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/types.h"
#include "engine/platform/log.h"
#include "engine/testing/app.h"
#include "engine/time/clock.h"

namespace engine {

class GameObject;
class Input;
class Runtime;

struct SimulatorOptions {
  SceneCatalog scenes = DefaultScenes();
  std::optional<uint32_t> seed = 1;
  // Where the manual clock starts (UTC): a Monday morning.
  TimePoint clockStart = std::chrono::sys_days{std::chrono::year{2024} / 6 / 3} + std::chrono::hours{9};
  // As AppOptions::atProcessStart (the publisher SDK's initializer, for whole-app tests).
  std::vector<std::function<void()>> atProcessStart;
  // As --debug-keys and --level.
  LaunchOptions launch;
};

// Plays the app headless the way a player would, for tests:
//   Simulator sim; sim.Boot(); sim.Frames(60); sim.Tap("StartButton");
//   EXPECT_TRUE(sim.RunUntil([] { return ...; }, 5));
// Frames are fixed 1/60 s steps; the wall clock is a manual clock that moves with them; the data
// folder is a fresh temporary one, removed with the simulator. Gestures go through Input, so the
// real pointer dispatch runs, and each call returns once its gesture has played out.
class Simulator {
 public:
  static constexpr double kFrameSeconds = App::kFixedFrameSeconds;
  static constexpr double kDragSeconds = 0.3;
  static constexpr double kSwipeSeconds = 0.1;

  explicit Simulator(SimulatorOptions options = {});
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Boots the app (scene 0 loads). The stepping calls boot on first use too.
  void Boot();
  bool booted() const { return app_ != nullptr; }

  void Frames(int count);
  void Seconds(double seconds);
  // Steps until the condition holds, for at most the given game time; returns the condition.
  bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds);

  // The first active object with the name: at its screen point when a raycaster sees it, else
  // straight to its components. False (and a logged error) when there is none.
  bool Tap(const std::string& objectName);
  void Tap(Vector2 screenPoint);
  void TapWorld(const Vector3& worldPoint);
  void Drag(Vector2 from, Vector2 to, double seconds = kDragSeconds);
  // From the object's screen point; false when no raycaster can place it.
  bool Drag(const std::string& objectName, Vector2 to, double seconds = kDragSeconds);
  void DragWorld(const Vector3& from, const Vector3& to, double seconds = kDragSeconds);
  void Swipe(Vector2 from, Vector2 to) { Drag(from, to, kSwipeSeconds); }
  void PressKey(KeyCode key);
  void Type(const std::string& text);

  GameObject* Find(const std::string& name) const;
  // Where a tap on the object lands, if a raycaster can place it.
  std::optional<Vector2> ScreenPointOf(const std::string& name) const;
  // Through the main camera; the screen centre (and a logged error) without one.
  static Vector2 WorldToScreen(const Vector3& worldPoint);

  const std::filesystem::path& dataDir() const { return dataDir_; }
  std::optional<std::string> ReadDataFile(const std::filesystem::path& relative) const;
  bool DataFileExists(const std::filesystem::path& relative) const;
  const LogCapture& log() const { return log_; }
  ManualClock& clock() { return *clock_; }
  // As --offline does: the network counts as unreachable until switched back.
  void SetOffline(bool offline);

  App& app();
  Runtime& runtime();
  Input& input();
  int64_t frameCount() const { return app_ ? app_->framesRun() : 0; }

 private:
  void Step();
  void PlayGestures();

  SimulatorOptions options_;
  std::filesystem::path dataDir_;
  std::shared_ptr<ManualClock> clock_;
  LogCapture log_;
  std::unique_ptr<App> app_;
};

}  // namespace engine
