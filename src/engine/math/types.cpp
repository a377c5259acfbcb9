/*
 * Converts Euler angles in degrees to quaternions and back, turning about z first, then x, then y.
 */
#include "engine/math/types.h"

#include <cmath>

namespace engine {

Quaternion EulerDegrees(const Vector3& d) {
  const Vector3 r = glm::radians(d);
  const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  return qy * qx * qz;
}

Vector3 ToEulerDegrees(const Quaternion& q) {
  // Inverse of EulerDegrees: rotation matrix R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(q);
  const float sx = -m[2][1];
  float x, y, z;
  if (std::fabs(sx) < 0.9999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = ±90 the y and z turns share an axis, so y takes both: (90, 30, 10) comes back as
    // (90, 20, 0).
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  Vector3 deg = glm::degrees(Vector3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    if (deg[i] < 0) deg[i] += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360; this makes it 0.
    if (deg[i] >= 360.0f) deg[i] -= 360.0f;
  }
  return deg;
}

}  // namespace engine
