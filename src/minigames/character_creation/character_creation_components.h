/*
 * Declares the registration of the character creation components; the registry is only passed by
 * reference, so a forward declaration is enough.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Pelko::Runtime {

void RegisterCharacterCreationComponents(engine::ComponentRegistry& registry);

}  // namespace Pelko::Runtime
