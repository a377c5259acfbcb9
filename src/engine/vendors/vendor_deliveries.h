#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine::vendors {

// Vendor SDKs answer later, on the main thread. Their answers wait here for their moment in
// unscaled time (so a paused game still gets them) and run at the start of a frame, after the
// input phase has begun; a zero delay means the next frame. A runtime service: pending answers
// go with their runtime, and nothing in the game can cancel them by killing tweens.
class VendorDeliveries {
 public:
  VendorDeliveries();

  // On the current runtime.
  static void After(double seconds, std::function<void()> answer);
  size_t pendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    double due;
    uint64_t order;
    std::function<void()> answer;
  };
  void Add(double seconds, std::function<void()> answer);
  void RunDue();

  std::vector<Pending> pending_;
  uint64_t nextOrder_ = 0;
};

}  // namespace engine::vendors
