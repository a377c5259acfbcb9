#pragma once

namespace engine {

class ComponentRegistry;

// Adds the navigation component types to the registry, for templates and copies.
void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace engine
