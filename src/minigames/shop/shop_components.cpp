/*
 * Registers the shop's components by name: the game, its level, items and panel, the pad keys, and
 * two helpers for models and translated text. The classes sit in the shop namespace, but their
 * registered names don't carry it.
 */
#include "minigames/shop/shop_components.h"

#include "engine/assets/component_registry.h"
#include "minigames/shop/fixture_model.h"
#include "minigames/shop/localized_text_mesh.h"
#include "minigames/shop/shop_button.h"
#include "minigames/shop/shop_game.h"
#include "minigames/shop/shop_game_panel.h"
#include "minigames/shop/shop_item.h"
#include "minigames/shop/shop_level.h"

namespace Pelko::Runtime::shop {

void RegisterShopComponents(engine::ComponentRegistry& registry) {
  // Each string is independent of the type beside it, so a class can be renamed without changing
  // the name it is registered under.
  registry.Add<ShopGame>("ShopGame");
  registry.Add<ShopLevel>("ShopLevel");
  registry.Add<ShopItem>("ShopItem");
  registry.Add<ShopButton>("ShopButton");
  registry.Add<ShopGamePanel>("ShopGamePanel");
  registry.Add<FixtureModel>("FixtureModel");
  registry.Add<LocalizedTextMesh>("LocalizedTextMesh");
}

}  // namespace Pelko::Runtime::shop
