#pragma once

#include <string>
#include <vector>

#include "engine/testing/app.h"

namespace showcase {

// Outside the game's own build indexes, so it never stands in for one of them.
inline constexpr int kShowcaseBuildIndex = 100;

// The "showcase" scene: every model, effect and widget of the engine on one screen, built from
// assets/scenes/showcase.json (the world) and showcase_panel.json (the UI). Register the
// components first (RegisterShowcaseComponents).
engine::SceneEntry ShowcaseScene();

// The game's scenes with the showcase added.
engine::SceneCatalog ScenesWithShowcase();

// Whether the command line starts the showcase (so the executable can leave out the publisher
// SDK, whose consent form would cover it).
bool StartsShowcase(const std::vector<std::string>& args);

}  // namespace showcase
