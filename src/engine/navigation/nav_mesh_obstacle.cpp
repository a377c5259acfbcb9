/*
 * Registers obstacles with the navigation system while they are enabled, and works out the circle
 * that encloses their scaled footprint.
 */
#include "engine/navigation/nav_mesh_obstacle.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/navigation/navigation_system.h"
#include "engine/scene/game_object.h"

namespace engine {

void NavMeshObstacle::Reflect(FieldVisitor& v) {
  v.Field("shape", shape);
  v.Field("center", center);
  v.Field("size", size);
  v.Field("radius", radius);
  v.Field("height", height);
  v.Field("carving", carving);
}

float NavMeshObstacle::footprintRadius() const {
  // Absolute values keep the radius positive under mirrored scales. A box uses half its diagonal:
  // 3 by 4 unscaled gives 2.5.
  const Vector3 s = glm::abs(transform().lossyScale());
  if (shape == Shape::Cylinder) return radius * std::max(s.x, s.z);
  return 0.5f * glm::length(Vector2(size.x * s.x, size.z * s.z));
}

void NavMeshObstacle::OnEnable() { NavigationSystem::Get().Add(*this); }
void NavMeshObstacle::OnDisable() { NavigationSystem::Get().Remove(*this); }

}  // namespace engine
