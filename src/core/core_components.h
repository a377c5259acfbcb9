#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Pelko::Runtime {

// Adds the game core's component types.
void RegisterCoreComponents(engine::ComponentRegistry& registry);

}  // namespace Pelko::Runtime
