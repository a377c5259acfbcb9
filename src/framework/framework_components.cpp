/*
 * Enters the framework's component types into the registry it is given, each as a pair of C++ type
 * and string name. One function does this in a single pass without branches, so a type takes part
 * only through its own line there, with its header included above. Each name repeats the class
 * name without its namespace. The types come from Pelko::UI, Pelko::Runtime and Orvane, and the
 * calls are grouped loosely by feature: sub-game, panels, jackpot, market, chests, then buttons
 * and settings toggles. No state is kept here between calls.
 */
#include "framework/framework_components.h"

#include "engine/assets/component_registry.h"
#include "framework/jackpot/grid_lottery.h"
#include "framework/jackpot/jackpot_panel.h"
#include "framework/jackpot/jackpot_slot_controller.h"
#include "framework/jackpot/jackpot_slot_item.h"
#include "framework/market/item_unlocker.h"
#include "framework/market/market_detect_collider.h"
#include "framework/market/market_item_holder.h"
#include "framework/market/market_shelf.h"
#include "framework/rewards/chest_button.h"
#include "framework/rewards/chest_controller.h"
#include "framework/rewards/chest_shelf.h"
#include "framework/rewards/chest_shelf_small.h"
#include "framework/rewards/model_builder.h"
#include "framework/rewards/reward_manager.h"
#include "framework/sub_game/building.h"
#include "framework/sub_game/change_to_level_color.h"
#include "framework/sub_game/key_holder.h"
#include "framework/sub_game/key_object.h"
#include "framework/sub_game/level.h"
#include "framework/sub_game/stub_panel.h"
#include "framework/sub_game/stub_sub_game.h"
#include "framework/sub_game/sub_game.h"
#include "framework/ui/consent_button.h"
#include "framework/ui/custom_action_button.h"
#include "framework/ui/custom_toggle_button.h"
#include "framework/ui/custom_url_button.h"
#include "framework/ui/display_ui.h"
#include "framework/ui/end_game_panel.h"
#include "framework/ui/game_screens.h"
#include "framework/ui/generate_2d_collectable_item.h"
#include "framework/ui/in_game_panel.h"
#include "framework/ui/instant_offer_panel.h"
#include "framework/ui/item_offer_panel.h"
#include "framework/ui/market_panel.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/meta_store_placeholder.h"
#include "framework/ui/money_holder_panel.h"
#include "framework/ui/multiple_chest_panel.h"
#include "framework/ui/music_settings_toggle_ui.h"
#include "framework/ui/rewarded_offer_panel.h"
#include "framework/ui/settings_panel.h"
#include "framework/ui/single_chest_panel.h"
#include "framework/ui/sound_settings_toggle_ui.h"
#include "framework/ui/sub_game_panel.h"
#include "framework/ui/ui_panel.h"
#include "framework/ui/vibration_settings_toggle_ui.h"

namespace Pelko::UI {

// The header only forward declares ComponentRegistry; calling its Add template needs the full
// definition, which component_registry.h brings in here.
void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
  // The string is separate from the type argument, so renaming a class does not change the name it
  // is registered under.
  registry.Add<Pelko::Runtime::SubGame>("SubGame");
  registry.Add<Pelko::Runtime::StubSubGame>("StubSubGame");
  registry.Add<Pelko::Runtime::Level>("Level");
  registry.Add<Pelko::Runtime::ChangeToLevelColor>("ChangeToLevelColor");
  registry.Add<Pelko::Runtime::KeyHolder>("KeyHolder");
  registry.Add<Pelko::Runtime::KeyObject>("KeyObject");
  registry.Add<Pelko::Runtime::Building>("Building");
  // Unqualified types resolve in Pelko::UI, the namespace around this function. UIPanel is a base
  // class with an entry of its own, and a subclass such as JackpotPanel still needs its own line.
  registry.Add<UIPanel>("UIPanel");
  registry.Add<MenuManager>("MenuManager");
  registry.Add<GameScreens>("GameScreens");
  registry.Add<MetaStorePlaceholder>("MetaStorePlaceholder");
  registry.Add<DisplayUI>("DisplayUI");
  registry.Add<SubGamePanel>("SubGamePanel");
  registry.Add<StubPanel>("StubPanel");
  registry.Add<InGamePanel>("InGamePanel");
  registry.Add<MoneyHolderPanel>("MoneyHolderPanel");
  registry.Add<SettingsPanel>("SettingsPanel");
  registry.Add<EndGamePanel>("EndGamePanel");
  registry.Add<RewardedOfferPanel>("RewardedOfferPanel");
  registry.Add<ItemOfferPanel>("ItemOfferPanel");
  registry.Add<MarketPanel>("MarketPanel");
  registry.Add<InstantOfferPanel>("InstantOfferPanel");
  registry.Add<Generate2dCollectableItem>("Generate2dCollectableItem");
  // Belongs to Pelko::Runtime although it stands among the panels, so it needs the full qualifier.
  registry.Add<Pelko::Runtime::ItemUnlocker>("ItemUnlocker");
  // The jackpot types refer to one another through reflected fields: the panel lists its reels and
  // its lottery, and each reel names its panel. Keep their entries together when one is added or
  // removed.
  registry.Add<JackpotPanel>("JackpotPanel");
  registry.Add<JackpotSlotController>("JackpotSlotController");
  registry.Add<JackpotSlotItem>("JackpotSlotItem");
  // Listed with the jackpot because JackpotPanel runs it, though it lives in Pelko::Runtime.
  registry.Add<Pelko::Runtime::GridLottery>("GridLottery");
  registry.Add<Pelko::Runtime::MarketShelf>("MarketShelf");
  registry.Add<Pelko::Runtime::MarketItemHolder>("MarketItemHolder");
  registry.Add<Pelko::Runtime::MarketDetectCollider>("MarketDetectCollider");
  registry.Add<MultipleChestPanel>("MultipleChestPanel");
  registry.Add<SingleChestPanel>("SingleChestPanel");
  registry.Add<Pelko::Runtime::RewardManager>("RewardManager");
  registry.Add<Pelko::Runtime::ChestShelf>("ChestShelf");
  registry.Add<Pelko::Runtime::ChestShelfSmall>("ChestShelfSmall");
  registry.Add<Pelko::Runtime::ChestController>("ChestController");
  registry.Add<Pelko::Runtime::ChestButton>("ChestButton");
  registry.Add<Pelko::Runtime::ModelBuilder>("ModelBuilder");
  registry.Add<CustomActionButton>("CustomActionButton");
  registry.Add<CustomURLButton>("CustomURLButton");
  registry.Add<CustomToggleButton>("CustomToggleButton");
  // The one type here from the Orvane namespace.
  registry.Add<Orvane::ConsentButton>("ConsentButton");
  registry.Add<SoundSettingsToggleUI>("SoundSettingsToggleUI");
  registry.Add<VibrationSettingsToggleUI>("VibrationSettingsToggleUI");
  registry.Add<MusicSettingsToggleUI>("MusicSettingsToggleUI");
}

}  // namespace Pelko::UI
