#pragma once

#include <random>
#include <vector>

#include "engine/math/types.h"

namespace engine {

// Offsets from a rest value that punches and shakes swing through: keyframes at equal spacing,
// starting and ending at zero, joined smoothly.
class Vibration {
 public:
  Vibration() = default;
  explicit Vibration(std::vector<Vector3> keys) : keys_(std::move(keys)) {}

  // A push along `punch` that springs back and forth around the rest value, fading to zero.
  // `vibrato`: swings per second; `elasticity` in [0, 1]: how far it swings back past the rest.
  static Vibration Punch(const Vector3& punch, float duration, int vibrato, float elasticity);
  // Swings in random directions up to `strength` per axis (an axis of 0 stays still), each
  // turning away from the opposite of the previous by at most `randomness` degrees (0 to 180).
  static Vibration Shake(const Vector3& strength, float duration, int vibrato, float randomness, bool fadeOut,
                         std::mt19937& random);

  // The offset at a fraction of the way through, in [0, 1].
  Vector3 At(float fraction) const;
  const std::vector<Vector3>& keys() const { return keys_; }

 private:
  std::vector<Vector3> keys_;
};

}  // namespace engine
