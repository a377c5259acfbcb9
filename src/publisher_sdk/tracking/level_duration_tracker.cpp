/*
 * Measures active play time as the sum of finished stretches plus the one still open. Start clears
 * the sum and opens a stretch, Pause closes it into the sum, Resume opens the next, and Stop is a
 * logged Pause. While a stretch is open, _isRunning is true and _lastResumeTime holds its
 * beginning.
 */
#include "publisher_sdk/tracking/level_duration_tracker.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "publisher_sdk/orvane_logger.h"

namespace Orvane {
namespace {

constexpr const char* kTrackerTag = "LevelDurationTracker";

engine::TimePoint Now() { return engine::Clock::Current().UtcNow(); }

// "HH:mm:ss.fff" of a UTC time.
std::string ClockText(engine::TimePoint t) {
  // Both steps round down, which keeps the difference ms - s within 0 to 999.
  const auto ms = std::chrono::floor<std::chrono::milliseconds>(t);
  const auto s = std::chrono::floor<std::chrono::seconds>(ms);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(s);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", utc.tm_hour % 100, utc.tm_min % 100, utc.tm_sec % 100,
                static_cast<int>((ms - s).count() % 1000));
  return text;
}

}  // namespace

void LevelDurationTracker::Start() {
  _startTime = Now();
  _accumulatedDuration = {};
  _lastResumeTime = _startTime;
  _isRunning = true;
  OrvaneLogger::Log(kTrackerTag, "Started tracking at " + ClockText(_startTime) + ".");
}

void LevelDurationTracker::Pause() {
  // A second Pause in a row, or one before Start, adds nothing.
  if (!_isRunning || !_lastResumeTime) return;
  const engine::TimePoint now = Now();
  _accumulatedDuration += now - *_lastResumeTime;
  OrvaneLogger::Log(kTrackerTag, "Paused tracking at " + ClockText(now));
  _lastResumeTime.reset();
  _isRunning = false;
}

void LevelDurationTracker::Resume() {
  // Moving _lastResumeTime during an open stretch would lose the time since it began.
  if (_isRunning) return;
  _lastResumeTime = Now();
  OrvaneLogger::Log(kTrackerTag, "Resumed tracking at " + ClockText(*_lastResumeTime));
  _isRunning = true;
}

void LevelDurationTracker::Stop() {
  OrvaneLogger::Log(kTrackerTag, "Stopped tracking");
  Pause();
}

double LevelDurationTracker::GetActiveDurationInMilliseconds() const {
  auto total = _accumulatedDuration;
  // The open stretch is added without closing it, so reading does not disturb the measurement.
  // Start at 0 s, Pause at 10 s, Resume at 40 s and a reading at 45 s give 10 + 5 = 15 s, or 15000
  // ms.
  if (_isRunning && _lastResumeTime) total += Now() - *_lastResumeTime;
  const double ms = std::chrono::duration<double, std::milli>(total).count();
  OrvaneLogger::Log(kTrackerTag, "Total active duration in milliseconds: " + std::to_string(ms));
  return ms;
}

}  // namespace Orvane
