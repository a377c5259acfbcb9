/*
 * Adds the market place component to the registry under its own class name.
 */
#include "metastore/metastore_components.h"

#include "engine/assets/component_registry.h"
#include "metastore/market_place.h"

namespace metastore {

void RegisterMetaStoreComponents(engine::ComponentRegistry& registry) {
  registry.Add<MarketPlace>("MarketPlace");
}

}  // namespace metastore
