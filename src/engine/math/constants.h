/*
 * Pi and two pi as compile-time floats.
 */
#pragma once

#include <numbers>

namespace engine {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2 * kPi;

}  // namespace engine
