#pragma once

#include <memory>

#include "engine/physics/collider.h"

class btCollisionShape;

namespace engine {

// A Bullet shape for a description under a (possibly non-uniform) object scale, centred on the
// origin. Round shapes take the largest scale across their round axes.
std::unique_ptr<btCollisionShape> BuildShape(const ShapeDescription& shape, const Vector3& scale);
// Volume of the scaled shape, for weighting the centre of mass of compound bodies.
float ShapeVolume(const ShapeDescription& shape, const Vector3& scale);

}  // namespace engine
