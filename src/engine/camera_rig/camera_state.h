#pragma once

#include "engine/math/types.h"

namespace engine {

// What a camera shows: where it stands, where it looks and how wide.
struct CameraState {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  float fieldOfView = 60;
  float orthographicSize = 5;

  static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
    return {a.position + (b.position - a.position) * t, glm::slerp(a.rotation, b.rotation, t),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t,
            a.orthographicSize + (b.orthographicSize - a.orthographicSize) * t};
  }
};

}  // namespace engine
