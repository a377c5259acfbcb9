/*
 * Declares the call that registers the cashier's component types with the engine.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Pelko::Runtime {

void RegisterCashierComponents(engine::ComponentRegistry& registry);

}  // namespace Pelko::Runtime
