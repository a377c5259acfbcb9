/*
 * Names the GLM types the engine uses and adds a colour type and Euler angle conversions. The GLM
 * define affects only headers included after it.
 */
#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;

  // t is not clamped: between 0.2 and 0.6, a t of 0.5 gives 0.4 and a t of 2 gives 1.0.
  static Color Lerp(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Euler angles in degrees, applied Z, then X, then Y (the usual game-engine order).
Quaternion EulerDegrees(const Vector3& degrees);
Vector3 ToEulerDegrees(const Quaternion& q);

}  // namespace engine
