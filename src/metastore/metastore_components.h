#pragma once

namespace engine {
class ComponentRegistry;
}

namespace metastore {

// The store's component types and the game scene's market place.
void RegisterMetaStoreComponents(engine::ComponentRegistry& registry);

}  // namespace metastore
