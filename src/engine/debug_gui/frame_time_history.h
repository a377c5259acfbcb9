#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace engine {

// Durations of the last frames, for the overlay's graph.
class FrameTimeHistory {
 public:
  static constexpr size_t kCapacity = 240;

  void Add(float seconds) {
    samples_[next_] = seconds;
    next_ = (next_ + 1) % kCapacity;
    count_ = std::min(count_ + 1, kCapacity);
  }
  size_t count() const { return count_; }
  // i = 0 is the oldest kept frame.
  float at(size_t i) const { return samples_[(next_ + kCapacity - count_ + i) % kCapacity]; }
  float average() const {
    float sum = 0;
    for (size_t i = 0; i < count_; ++i) sum += at(i);
    return count_ ? sum / static_cast<float>(count_) : 0.0f;
  }
  float longest() const {
    float m = 0;
    for (size_t i = 0; i < count_; ++i) m = std::max(m, at(i));
    return m;
  }

 private:
  std::array<float, kCapacity> samples_{};
  size_t next_ = 0, count_ = 0;
};

}  // namespace engine
