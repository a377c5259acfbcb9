#pragma once

#include <cstdint>

namespace engine {

// Counts changes to which components objects hold (attached, destroyed, freed), to who their
// parents are and to their layers. What was found by GetComponent or GetComponentInParent, or
// picked by layer, stays right while the count has not moved, so per-frame code can keep it
// instead of searching again.
class HierarchyGeneration {
 public:
  static uint64_t Current() { return value_; }
  static void Bump() { ++value_; }

 private:
  static inline uint64_t value_ = 0;
};

}  // namespace engine
