/*
 * Makes the character creation screen and its button panel known to the component registry, each
 * under a name string. The names are given separately from the C++ types, so renaming a class
 * leaves its registered name as it was.
 */
#include "minigames/character_creation/character_creation_components.h"

#include "engine/assets/component_registry.h"
#include "minigames/character_creation/character_creation.h"
#include "minigames/character_creation/character_creation_ui.h"

namespace Pelko::Runtime {

void RegisterCharacterCreationComponents(engine::ComponentRegistry& registry) {
  registry.Add<CharacterCreation>("CharacterCreation");
  registry.Add<CharacterCreationUI>("CharacterCreationUI");
}

}  // namespace Pelko::Runtime
