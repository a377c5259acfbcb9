/*
 * Measures process age as the time since boot now minus the time since boot at the start, both
 * including time spent suspended. If either reading fails, shown by -1, it counts from a steady
 * clock instead.
 */
#include "engine/platform/process_clock.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

// Seconds after boot at which this process started: field 22 of /proc/self/stat, in clock ticks.
double StartSecondsAfterBoot() {
  std::ifstream file("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Searching from the end also copes with a ')' inside the name.
  const size_t close = stat.rfind(')');  // the command name may hold spaces
  if (close == std::string::npos) return -1;
  // Skips ") " to reach field 3, which is why the count below starts at 3.
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return -1;
}

double BootSecondsNow() {
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

double ProcessClock::MillisecondsSinceStart() {
  // The start never changes, so it is read only once.
  static const double startAfterBoot = StartSecondsAfterBoot();
  const double now = BootSecondsNow();
  if (startAfterBoot >= 0 && now >= 0) return (now - startAfterBoot) * 1000;
  static const auto firstCall = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstCall).count();
}

}  // namespace engine
