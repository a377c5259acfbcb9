/*
 * Registers the overworld's map, tile and panel components under fixed names, so the engine's
 * component registry can find these types by name.
 */
#include "overworld/overworld_components.h"

#include "engine/assets/component_registry.h"
#include "overworld/overworld.h"
#include "overworld/overworld_hex.h"
#include "overworld/overworld_panel.h"

namespace Pelko::Runtime {

void RegisterOverworldComponents(engine::ComponentRegistry& registry) {
  registry.Add<Overworld>("Overworld");
  registry.Add<OverworldHex>("OverworldHex");
  registry.Add<Pelko::UI::OverworldPanel>("OverworldPanel");
}

}  // namespace Pelko::Runtime
