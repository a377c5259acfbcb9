/*
 * Declares the call that registers the overworld's components with the engine.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Pelko::Runtime {

void RegisterOverworldComponents(engine::ComponentRegistry& registry);

}  // namespace Pelko::Runtime
