/*
 * Holds the process-wide clock behind a shared pointer, created as a system clock on first use,
 * and reads the local UTC offset from the platform.
 */
#include "engine/time/clock.h"

#include <ctime>

namespace engine {
namespace {
std::shared_ptr<Clock>& Installed() {
  static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  return clock;
}
}  // namespace

Clock& Clock::Current() { return *Installed(); }

void Clock::Install(std::shared_ptr<Clock> clock) {
  // References from Current() do not keep the replaced clock alive.
  Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

std::chrono::seconds SystemClock::LocalOffset() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace engine
