/*
 * Declares one function, which takes the engine's component registry by reference.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Pelko::Runtime::shop {

void RegisterShopComponents(engine::ComponentRegistry& registry);

}  // namespace Pelko::Runtime::shop
