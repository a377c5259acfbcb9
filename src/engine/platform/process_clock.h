#pragma once

namespace engine {

// Wall-clock time since the process started (start-up measurements).
class ProcessClock {
 public:
  // From the kernel's record of the process start (to its 10 ms tick) where it has one, else
  // from the first call.
  static double MillisecondsSinceStart();
};

}  // namespace engine
