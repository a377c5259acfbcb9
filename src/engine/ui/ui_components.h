#pragma once

namespace engine {

class ComponentRegistry;

// Adds the UI and localisation component types to the registry, for templates and copies.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
