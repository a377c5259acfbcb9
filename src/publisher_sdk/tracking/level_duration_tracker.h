#pragma once

#include <chrono>
#include <optional>

#include "engine/time/clock.h"

namespace Orvane {

// The active play time of a level on the wall clock: from Start, less the time the application
// spent paused (in the background).
class LevelDurationTracker {
 public:
  void Start();
  void Pause();
  void Resume();
  void Stop();
  double GetActiveDurationInMilliseconds() const;

  bool isRunning() const { return _isRunning; }

 private:
  engine::TimePoint _startTime{};
  std::chrono::system_clock::duration _accumulatedDuration{};
  std::optional<engine::TimePoint> _lastResumeTime;
  bool _isRunning = false;
};

}  // namespace Orvane
