/*
 * Produces 32-bit words from four words of state and shapes them into integers, floats and points.
 * Everything goes through Next, so the results depend only on the seed and the order of calls.
 */
#include "engine/platform/random_generator.h"

#include <algorithm>
#include <cmath>

namespace engine {

RandomGenerator::RandomGenerator(uint32_t seed) { InitState(seed); }

void RandomGenerator::InitState(uint32_t seed) {
  // Spread the seed over the four words with the Knuth multiplier; never all zero.
  x_ = seed;
  // The +1 matters for seed 0, which gives 0, 1, 1812433254 and so on; an all-zero state would
  // yield zeros for ever.
  y_ = x_ * 1812433253u + 1;
  z_ = y_ * 1812433253u + 1;
  w_ = z_ * 1812433253u + 1;
}

uint32_t RandomGenerator::Next() {
  const uint32_t t = x_ ^ (x_ << 11);
  x_ = y_;
  y_ = z_;
  z_ = w_;
  w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
  return w_;
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first because max - min can overflow an int. With a span of 6, a draw of 0x80000000
  // gives 6 / 2 = 3.
  const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
  // Multiply-shift instead of modulo: no bias towards low values.
  return int(int64_t(min) + int64_t((uint64_t(Next()) * span) >> 32));
}

// 23 bits fit a float exactly, so both 0 and 1 can come up.
float RandomGenerator::value() { return float(Next() & 0x7FFFFFu) / float(0x7FFFFFu); }

double RandomGenerator::NextDouble() { return double(Next()) / 4294967296.0; }

float RandomGenerator::Range(float min, float max) {
  const float t = value();
  const float r = min * (1 - t) + max * t;
  // Rounding may carry the blend slightly past an end.
  return std::clamp(r, std::min(min, max), std::max(min, max));
}

Vector2 RandomGenerator::insideUnitCircle() {
  for (;;) {
    const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Points in the corners of the square are redrawn, which keeps the spread even; about 79%
    // pass.
    if (glm::dot(p, p) <= 1) return p;
  }
}

Vector3 RandomGenerator::insideUnitSphere() {
  for (;;) {
    const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1) return p;
  }
}

Vector3 RandomGenerator::onUnitSphere() {
  for (;;) {
    const Vector3 p = insideUnitSphere();
    const float lengthSquared = glm::dot(p, p);
    // Very short vectors are redrawn, as dividing by a length near zero would magnify rounding
    // errors.
    if (lengthSquared > 1e-6f) return p / std::sqrt(lengthSquared);
  }
}

}  // namespace engine
