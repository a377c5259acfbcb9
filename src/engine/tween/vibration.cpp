/*
 * Builds the keyframes of a punch or shake once, then samples them. Punch and Shake both emit a
 * zero key, n - 1 swing peaks and a closing zero key, which makes n equal segments. All randomness
 * is spent while building, so At gives the same offset for the same fraction.
 */
#include "engine/tween/vibration.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The minimum of 2 keeps the divisor n - 1 in Fade above zero. The product is truncated: 10 swings
// per second over 0.25 s gives 2.
int SwingCount(float duration, int vibrato) { return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration)); }

// Strength left at swing i of n: full at the first, zero at the last.
float Fade(int i, int n) { return 1 - static_cast<float>(i) / static_cast<float>(n - 1); }

Vector3 AnyPerpendicular(const Vector3& v) {
  // A unit vector close to the x axis would give a cross product near zero, so the y axis is used
  // for it instead.
  const Vector3 axis = std::fabs(v.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
  return glm::normalize(glm::cross(v, axis));
}

}  // namespace

Vibration Vibration::Punch(const Vector3& punch, float duration, int vibrato, float elasticity) {
  const int n = SwingCount(duration, vibrato);
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  std::vector<Vector3> keys{Vector3(0)};
  // Odd swings go backwards, scaled by elasticity. With n = 4 and elasticity 0.5 the factors are
  // 1, -1/3 and 1/3.
  for (int i = 0; i < n - 1; ++i) keys.push_back(punch * Fade(i, n) * (i % 2 == 0 ? 1.0f : -elasticity));
  keys.push_back(Vector3(0));
  return Vibration(std::move(keys));
}

Vibration Vibration::Shake(const Vector3& strength, float duration, int vibrato, float randomness, bool fadeOut,
                           std::mt19937& random) {
  const int n = SwingCount(duration, vibrato);
  const float spread = glm::radians(std::clamp(randomness, 0.0f, 180.0f));
  std::uniform_real_distribution<float> unit(-1, 1);
  std::uniform_real_distribution<float> turn(-spread, spread);
  // Directions live in the span of the axes that shake, so a flat shake keeps its full size.
  const Vector3 mask(strength.x != 0, strength.y != 0, strength.z != 0);
  const int axes = static_cast<int>(mask.x + mask.y + mask.z);
  // With no axis to move along, the fallback in inSpan would divide by the square root of zero.
  if (axes == 0) return Vibration({Vector3(0), Vector3(0)});
  // With two moving axes the normal is the still one, so turning about it stays in their plane.
  const Vector3 planeNormal = axes == 2 ? Vector3(1) - mask : Vector3(0);
  auto inSpan = [&](Vector3 v) {
    v *= mask;
    const float length = glm::length(v);
    // A vector too short to normalise becomes the unit diagonal of the moving axes.
    return length > 1e-4f ? v / length : mask / std::sqrt(static_cast<float>(axes));
  };

  std::vector<Vector3> keys{Vector3(0)};
  Vector3 direction = inSpan(Vector3(unit(random), unit(random), unit(random)));
  for (int i = 0; i < n - 1; ++i) {
    if (i > 0) {
      const float angle = turn(random);
      if (axes == 1) {
        // One axis leaves only two directions, so the swing just flips and the drawn angle is not
        // used.
        direction = -direction;
      } else {
        const Vector3 axis = axes == 2 ? planeNormal : AnyPerpendicular(direction);
        const float spin = axes == 2 ? 0.0f : unit(random) * glm::pi<float>();
        // Spinning the perpendicular about the direction picks a random pivot that is still
        // perpendicular, so the turn below deviates by the full angle.
        const Vector3 pivot = glm::angleAxis(spin, direction) * axis;
        direction = inSpan(glm::angleAxis(angle, pivot) * -direction);
      }
    }
    keys.push_back(direction * strength * (fadeOut ? Fade(i, n) : 1.0f));
  }
  keys.push_back(Vector3(0));
  return Vibration(std::move(keys));
}

Vector3 Vibration::At(float fraction) const {
  if (keys_.size() < 2) return Vector3(0);
  const float segments = static_cast<float>(keys_.size() - 1);
  const float position = std::clamp(fraction, 0.0f, 1.0f) * segments;
  // Fraction 1 lands on the last key, so the cap keeps i + 1 in range: with 5 keys, i is 3 and s
  // is 1.
  const size_t i = std::min(static_cast<size_t>(position), keys_.size() - 2);
  const float s = position - static_cast<float>(i);
  const float smooth = s * s * (3 - 2 * s);
  return keys_[i] + (keys_[i + 1] - keys_[i]) * smooth;
}

}  // namespace engine
