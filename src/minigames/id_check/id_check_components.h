/*
 * Declares the registration of the ID check components, with the registry forward-declared.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Pelko::Runtime {

void RegisterIdCheckComponents(engine::ComponentRegistry& registry);

}  // namespace Pelko::Runtime
