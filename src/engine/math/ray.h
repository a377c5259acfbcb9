/*
 * Pairs an origin with a direction; GetPoint's distance is a true length because direction is
 * unit.
 */
#pragma once

#include "engine/math/types.h"

namespace engine {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
