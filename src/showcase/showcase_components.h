#pragma once

namespace engine {
class ComponentRegistry;
}

namespace showcase {

// Adds the showcase's component types, so its scene files can use them.
void RegisterShowcaseComponents(engine::ComponentRegistry& registry);

}  // namespace showcase
