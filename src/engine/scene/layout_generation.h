#pragma once

#include <cstdint>

namespace engine {

class GameObject;

// Counts changes to what the UI layout reads: the rects, transforms, active flags, parents and
// sibling order of UI objects, and UI components coming and going. The layout pass runs again
// only when the count moved since it last ran.
class LayoutGeneration {
 public:
  static uint64_t Current() { return value_; }
  static void Bump() { ++value_; }
  // A change to this object, unless it or a parent is queued for destruction: the layout left
  // that branch out when it was queued.
  static void BumpFor(const GameObject& object);

 private:
  static inline uint64_t value_ = 0;
};

}  // namespace engine
