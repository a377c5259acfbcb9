#pragma once

#include "engine/testing/app.h"

namespace engine {
class ComponentRegistry;
}

namespace shopfloor {

// The game's one registration point: every module's component types. Each module adds its
// registration function here.
void RegisterGameComponents(engine::ComponentRegistry& registry);

// The game's scenes by build index: 0 splash, 1 core and loading screen, 2 game, 3 meta store.
engine::SceneCatalog GameScenes();

}  // namespace shopfloor
