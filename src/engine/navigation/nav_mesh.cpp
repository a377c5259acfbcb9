/*
 * Runs a box search sized by maxDistance, then rejects a point farther off in a straight line,
 * since a box's corners reach beyond that distance; a miss resets hit.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/navigation/navigation_system.h"

namespace engine {

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit* hit, float maxDistance) {
  Vector3 onMesh;
  const bool found = maxDistance > 0 &&
                     NavigationSystem::Get().CrowdAt(source, Vector3(maxDistance), &onMesh) &&
                     glm::length(onMesh - source) <= maxDistance;
  if (hit) *hit = found ? NavMeshHit{onMesh, glm::length(onMesh - source), true} : NavMeshHit{};
  return found;
}

}  // namespace engine
