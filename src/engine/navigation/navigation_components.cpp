/*
 * Registers the surface, agent and obstacle component types with the registry it is given, each
 * under a string equal to its class name.
 */
#include "engine/navigation/navigation_components.h"

#include "engine/assets/component_registry.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"

namespace engine {

void RegisterNavigationComponents(ComponentRegistry& registry) {
  registry.Add<NavMeshSurface>("NavMeshSurface");
  registry.Add<NavMeshAgent>("NavMeshAgent");
  registry.Add<NavMeshObstacle>("NavMeshObstacle");
}

}  // namespace engine
