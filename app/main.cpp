/*
 * Starts the program: fills the component registry with the game's and the showcase's types, puts
 * the scene list together, and hands arguments, scenes and start-up hooks to the engine, whose
 * result is the exit code.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/testing/app.h"
#include "game/game_modules.h"
#include "publisher_sdk/orvane_sdk_initializer.h"
#include "showcase/showcase_components.h"
#include "showcase/showcase_scene.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  shopfloor::RegisterGameComponents(registry);
  showcase::RegisterShowcaseComponents(registry);
  engine::SceneCatalog scenes = shopfloor::GameScenes();
  // Appended last, so the game's own scenes keep list places 0 to 3.
  scenes.push_back(showcase::ShowcaseScene());
  // The showcase shows the engine alone, without the SDK's consent form over it.
  std::vector<std::function<void()>> atProcessStart;
  if (!showcase::StartsShowcase(args)) atProcessStart.push_back(Orvane::OrvaneSDKInitializer::Run);
  return engine::App::Main(args, std::move(scenes), std::move(atProcessStart));
}
