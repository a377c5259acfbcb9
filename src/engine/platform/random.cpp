#include "engine/platform/random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace engine {
namespace {

struct State {
  uint32_t x, y, z, w;
};

State Seeded(uint32_t seed) {
  // Spread the seed over the four words with the Knuth multiplier; never all zero.
  State s{};
  s.x = seed;
  s.y = s.x * 1812433253u + 1;
  s.z = s.y * 1812433253u + 1;
  s.w = s.z * 1812433253u + 1;
  return s;
}

State& TheState() {
  static State state = Seeded(std::random_device{}() ^
                              uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
  return state;
}

}  // namespace

void Random::InitState(uint32_t seed) { TheState() = Seeded(seed); }

uint32_t Random::Next() {
  State& s = TheState();
  uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
  // Multiply-shift instead of modulo: no bias towards low values.
  return int(int64_t(min) + int64_t((uint64_t(Next()) * span) >> 32));
}

float Random::value() { return float(Next() & 0x7FFFFFu) / float(0x7FFFFFu); }

float Random::Range(float min, float max) {
  const float t = value();
  const float r = min * (1 - t) + max * t;
  return std::clamp(r, std::min(min, max), std::max(min, max));
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1) return p;
  }
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    const Vector3 p = insideUnitSphere();
    const float lengthSquared = glm::dot(p, p);
    if (lengthSquared > 1e-6f) return p / std::sqrt(lengthSquared);
  }
}

}  // namespace engine
