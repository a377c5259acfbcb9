#pragma once

#include <cstdint>

#include "engine/math/types.h"

namespace engine {

// The game's process-wide random source: xorshift128, so one seed gives the same sequence on
// every platform and library. Seeded from the system at start; main thread only. A
// RandomGenerator is one with its own seed.
class Random {
 public:
  static void InitState(uint32_t seed);

  // [min, max): never max; min when max <= min.
  static int Range(int min, int max);
  // Between min and max, both included, in either order.
  static float Range(float min, float max);
  // [0, 1], both included.
  static float value();

  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();

  // The raw next 32 bits.
  static uint32_t Next();
};

}  // namespace engine
