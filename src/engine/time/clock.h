#pragma once

#include <chrono>
#include <memory>

namespace engine {

using TimePoint = std::chrono::system_clock::time_point;

// Wall-clock time. The process uses the system clock unless a test installs a manual one.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint UtcNow() const = 0;
  // Offset of local time from UTC at the current moment.
  virtual std::chrono::seconds LocalOffset() const = 0;
  TimePoint LocalNow() const { return UtcNow() + LocalOffset(); }

  static Clock& Current();
  // Installs a clock for the process; nullptr restores the system clock.
  static void Install(std::shared_ptr<Clock> clock);
};

class SystemClock : public Clock {
 public:
  TimePoint UtcNow() const override { return std::chrono::system_clock::now(); }
  std::chrono::seconds LocalOffset() const override;
};

class ManualClock : public Clock {
 public:
  explicit ManualClock(TimePoint start = TimePoint{}, std::chrono::seconds offset = std::chrono::seconds{0})
      : now_(start), offset_(offset) {}
  TimePoint UtcNow() const override { return now_; }
  std::chrono::seconds LocalOffset() const override { return offset_; }
  void Set(TimePoint t) { now_ = t; }
  void Advance(std::chrono::system_clock::duration d) { now_ += d; }
  void SetLocalOffset(std::chrono::seconds offset) { offset_ = offset; }

 private:
  TimePoint now_;
  std::chrono::seconds offset_;
};

}  // namespace engine
