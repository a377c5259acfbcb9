#pragma once

#include <cstdint>

#include "engine/math/types.h"

namespace engine {

// A random source of its own, for code that needs a sequence nothing else draws from (a draw
// that must repeat for a seed). xorshift128: one seed gives the same sequence on every platform
// and library. Random is the process-wide one.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed);
  void InitState(uint32_t seed);

  // [min, max): never max; min when max <= min.
  int Range(int min, int max);
  // Between min and max, both included, in either order.
  float Range(float min, float max);
  // [0, 1], both included.
  float value();
  // [0, 1): never 1.
  double NextDouble();

  Vector2 insideUnitCircle();
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();

  // The raw next 32 bits.
  uint32_t Next();

 private:
  uint32_t x_, y_, z_, w_;
};

}  // namespace engine
