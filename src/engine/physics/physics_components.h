#pragma once

namespace engine {

class ComponentRegistry;

// Adds the physics component types to the registry, for templates and copies.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
