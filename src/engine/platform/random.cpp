/*
 * Forwards each call to one shared RandomGenerator, created on the first call. All callers draw
 * from the same sequence, so an extra draw anywhere shifts the values that follow.
 */
#include "engine/platform/random.h"

#include <chrono>
#include <random>

#include "engine/platform/random_generator.h"

namespace engine {
namespace {

RandomGenerator& Global() {
  // Mixing in the clock varies the seed even where random_device repeats itself. InitState
  // replaces this seed completely.
  static RandomGenerator generator(std::random_device{}() ^
                                   uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
  return generator;
}

}  // namespace

void Random::InitState(uint32_t seed) { Global().InitState(seed); }
uint32_t Random::Next() { return Global().Next(); }
int Random::Range(int min, int max) { return Global().Range(min, max); }
float Random::Range(float min, float max) { return Global().Range(min, max); }
float Random::value() { return Global().value(); }
Vector2 Random::insideUnitCircle() { return Global().insideUnitCircle(); }
Vector3 Random::insideUnitSphere() { return Global().insideUnitSphere(); }
Vector3 Random::onUnitSphere() { return Global().onUnitSphere(); }

}  // namespace engine
