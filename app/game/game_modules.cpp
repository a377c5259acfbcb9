/*
 * Fills a component registry with the types of the game's modules and builds the list of its
 * scenes. The two functions share no state; the program's entry point calls the registration first
 * and then hands the scene list to the engine.
 */
#include "game/game_modules.h"

#include "core/core_components.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/templates.h"
#include "framework/framework_components.h"
#include "metastore/metastore_components.h"
#include "minigames/cashier/cashier_components.h"
#include "minigames/character_creation/character_creation_components.h"
#include "minigames/id_check/id_check_components.h"
#include "minigames/shop/shop_components.h"
#include "overworld/overworld_components.h"

namespace shopfloor {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  Pelko::Runtime::RegisterCoreComponents(registry);
  Pelko::UI::RegisterFrameworkComponents(registry);
  Pelko::Runtime::RegisterCharacterCreationComponents(registry);
  Pelko::Runtime::RegisterIdCheckComponents(registry);
  Pelko::Runtime::RegisterCashierComponents(registry);
  Pelko::Runtime::shop::RegisterShopComponents(registry);
  Pelko::Runtime::RegisterOverworldComponents(registry);
  metastore::RegisterMetaStoreComponents(registry);
}

engine::SceneCatalog GameScenes() {
  // The build index is written out in each entry, not taken from its place in the list; here the
  // two agree, 0 to 3, and must be kept in step by hand.
  return {{0, "Splash", engine::SceneFromTemplate("scenes/splash")},
          {1, "Core", engine::SceneFromTemplate("scenes/core")},
          {2, "Game", engine::SceneFromTemplate("scenes/game")},
          {3, "MetaStore", engine::SceneFromTemplate("scenes/meta_store")}};
}

}  // namespace shopfloor
