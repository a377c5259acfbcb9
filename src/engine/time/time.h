#pragma once

#include <cstdint>

namespace engine {

// Frame timing of one runtime. During fixed steps deltaTime() reads the fixed delta.
class Time {
 public:
  static constexpr double kDefaultFixedDelta = 0.02;
  static constexpr double kMaximumDelta = 1.0 / 3.0;  // longer frames are clamped
  // Sums of 1/60 s frames fall a hair short of round figures; a wait of 0.5 s ends on frame 30.
  static constexpr double kTolerance = 1e-6;

  float deltaTime() const { return inFixedStep_ ? static_cast<float>(fixedDelta_) : static_cast<float>(delta_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  float fixedDeltaTime() const { return static_cast<float>(fixedDelta_); }
  float timeScale() const { return timeScale_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return unscaledTime_; }
  uint64_t frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  bool inFixedStep() const { return inFixedStep_; }

  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  void SetFixedDeltaTime(double seconds) { fixedDelta_ = seconds; }
  // 0 or less means "as fast as the display allows".
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Runtime side: begins a frame of the given real duration; returns how many fixed steps it holds.
  int BeginFrame(double realSeconds);
  void BeginFixedStep() { inFixedStep_ = true; }
  void EndFixedStep() { inFixedStep_ = false; }

 private:
  double delta_ = 0, unscaledDelta_ = 0;
  double fixedDelta_ = kDefaultFixedDelta;
  double fixedAccumulator_ = 0;
  double time_ = 0, unscaledTime_ = 0;
  float timeScale_ = 1;
  uint64_t frameCount_ = 0;
  int targetFrameRate_ = -1;
  bool inFixedStep_ = false;
};

}  // namespace engine
