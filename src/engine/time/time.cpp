#include "engine/time/time.h"

#include <algorithm>

namespace engine {

int Time::BeginFrame(double realSeconds) {
  unscaledDelta_ = std::clamp(realSeconds, 0.0, kMaximumDelta);
  delta_ = unscaledDelta_ * timeScale_;
  unscaledTime_ += unscaledDelta_;
  time_ += delta_;
  ++frameCount_;
  fixedAccumulator_ += delta_;
  int steps = 0;
  // A small tolerance keeps 50 steps per simulated second despite rounding of 1/60.
  while (fixedDelta_ > 0 && fixedAccumulator_ + 1e-9 >= fixedDelta_) {
    fixedAccumulator_ -= fixedDelta_;
    ++steps;
  }
  return steps;
}

}  // namespace engine
