/*
 * Runs a headless App on a manual clock and in its own data folder. Most calls reach the app
 * through app(), which boots it on first use. Gestures are queued on the app's driver, then
 * PlayGestures steps frames until the driver is idle. The installed clock and the forced-offline
 * switch are shared outside this object, so the destructor puts both back, and two simulators
 * alive at once would disturb each other.
 */
#include "engine/testing/simulator.h"

#include <stdlib.h>

#include <cmath>
#include <system_error>

#include "engine/input/pointer_dispatcher.h"
#include "engine/platform/network.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/find.h"
#include "engine/storage/read_file.h"
#include "engine/testing/input_driver.h"

namespace engine {
namespace {

std::filesystem::path MakeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "shopfloor-sim-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern then
  // holds the real folder name.
  if (!mkdtemp(pattern.data())) {
    Log::Error("simulator: cannot make a temporary data folder from " + pattern);
    return std::filesystem::temp_directory_path() / "shopfloor-sim";
  }
  return pattern;
}

}  // namespace

Simulator::Simulator(SimulatorOptions options)
    : options_(std::move(options)),
      dataDir_(MakeTemporaryFolder()),
      clock_(std::make_shared<ManualClock>(options_.clockStart)) {
  // Installed before any App exists, so code that runs during boot already reads the manual time.
  Clock::Install(clock_);
}

Simulator::~Simulator() {
  // The app goes first, while its clock and data folder are still there for its shutdown. The
  // error_code form of remove_all keeps a failed delete from throwing out of the destructor.
  app_.reset();
  Network::SetForcedOffline(false);
  Clock::Install(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void Simulator::Boot() {
  // app_ is set even when the boot below fails, so a failed boot is logged once and not tried
  // again.
  if (app_) return;
  AppOptions o;
  o.headless = true;
  o.dataDir = dataDir_;
  o.seed = options_.seed;
  o.scenes = options_.scenes;
  o.atProcessStart = options_.atProcessStart;
  o.launch = options_.launch;
  app_ = std::make_unique<App>(std::move(o));
  std::string error;
  if (!app_->Boot(&error)) Log::Error("simulator: boot failed: " + error);
}

void Simulator::SetOffline(bool offline) { Network::SetForcedOffline(offline); }

App& Simulator::app() {
  Boot();
  return *app_;
}

Runtime& Simulator::runtime() { return app().runtime(); }
Input& Simulator::input() { return app().input(); }

void Simulator::Step() {
  // The clock moves before the frame runs, so code in the frame sees the new time. The cast is
  // needed because fractional seconds do not convert implicitly to the clock's whole ticks.
  clock_->Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(kFrameSeconds)));
  app().StepFrame(kFrameSeconds);
}

void Simulator::Frames(int count) {
  for (int i = 0; i < count; ++i) Step();
}

// Rounds to the nearest frame, so a quotient just under a whole number does not lose one: 0.5 s is
// 30 frames.
void Simulator::Seconds(double seconds) { Frames(static_cast<int>(std::llround(seconds / kFrameSeconds))); }

bool Simulator::RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
  // Booted up front so that the condition can look at the loaded app even before the first step.
  Boot();
  const int64_t limit = std::llround(timeoutSeconds / kFrameSeconds);
  // The condition is tested before each step, so one that already holds costs no frames. It is
  // called once more for the result, which covers the last step, so it must bear repeated calls. A
  // timeout of 5 s allows 300 steps.
  for (int64_t i = 0; i < limit && !condition(); ++i) Step();
  return condition();
}

void Simulator::PlayGestures() {
  while (!app().driver().idle()) Step();
}

bool Simulator::Tap(const std::string& objectName) {
  if (!app().driver().Tap(objectName)) return false;
  PlayGestures();
  return true;
}

void Simulator::Tap(Vector2 screenPoint) {
  app().driver().Tap(screenPoint);
  PlayGestures();
}

void Simulator::TapWorld(const Vector3& worldPoint) {
  // WorldToScreen is static and cannot boot the app itself, and it needs the scene's camera.
  Boot();
  Tap(WorldToScreen(worldPoint));
}

void Simulator::Drag(Vector2 from, Vector2 to, double seconds) {
  app().driver().Drag(from, to, seconds);
  PlayGestures();
}

bool Simulator::Drag(const std::string& objectName, Vector2 to, double seconds) {
  const std::optional<Vector2> from = ScreenPointOf(objectName);
  if (!from) {
    Log::Error("drag: no raycaster can place an active object named \"" + objectName + "\" on screen");
    return false;
  }
  Drag(*from, to, seconds);
  return true;
}

void Simulator::DragWorld(const Vector3& from, const Vector3& to, double seconds) {
  Boot();
  Drag(WorldToScreen(from), WorldToScreen(to), seconds);
}

void Simulator::PressKey(KeyCode key) {
  app().driver().PressKey(key);
  PlayGestures();
}

void Simulator::Type(const std::string& text) {
  app().driver().Type(text);
  PlayGestures();
}

// Does not boot the app: before that it finds nothing.
GameObject* Simulator::Find(const std::string& name) const { return app_ ? FindGameObject(name) : nullptr; }

std::optional<Vector2> Simulator::ScreenPointOf(const std::string& name) const {
  GameObject* object = Find(name);
  // app_ can be used without a check here, because Find returns an object only when the app
  // exists.
  return object ? app_->pointers().ScreenPointOf(*object) : std::nullopt;
}

Vector2 Simulator::WorldToScreen(const Vector3& worldPoint) {
  if (Camera* camera = Camera::main()) {
    const Vector3 p = camera->WorldToScreenPoint(worldPoint);
    return {p.x, p.y};
  }
  Log::Error("simulator: no camera to place a world point on screen; using the screen centre");
  return {Screen::width() * 0.5f, Screen::height() * 0.5f};
}

std::optional<std::string> Simulator::ReadDataFile(const std::filesystem::path& relative) const {
  return ReadFile(dataDir_ / relative);
}

bool Simulator::DataFileExists(const std::filesystem::path& relative) const {
  std::error_code ec;
  return std::filesystem::exists(dataDir_ / relative, ec);
}

}  // namespace engine
