#pragma once

#include "engine/math/types.h"

namespace engine {

struct NavMeshHit {
  Vector3 position{0};
  float distance = 0;
  bool hit = false;
};

// Queries over the meshes of every enabled surface.
class NavMesh {
 public:
  // The mesh point nearest source within maxDistance.
  static bool SamplePosition(const Vector3& source, NavMeshHit* hit, float maxDistance);
};

}  // namespace engine
