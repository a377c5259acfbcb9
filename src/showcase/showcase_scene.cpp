/*
 * Builds the scene entry in one place and uses it for both the scene catalogue and the
 * command-line check, so the two agree on its name and index.
 */
#include "showcase/showcase_scene.h"

#include "engine/assets/templates.h"
#include "engine/testing/command_line.h"

namespace showcase {

engine::SceneEntry ShowcaseScene() {
  return {kShowcaseBuildIndex, "showcase", [](engine::Scene& scene) {
            // Failures are logged with the file and field; what loads still shows.
            for (const char* document : {"scenes/showcase", "scenes/showcase_panel", "scenes/showcase_facilities"})
              (void)engine::LoadSceneFromTemplate(document, scene);
          }};
}

engine::SceneCatalog ScenesWithShowcase() {
  engine::SceneCatalog scenes = engine::DefaultScenes();
  scenes.push_back(ShowcaseScene());
  return scenes;
}

bool StartsShowcase(const std::vector<std::string>& args) {
  engine::CommandLine command;
  std::string error;
  // Arguments that don't parse, or that name no scene, count as not starting the showcase; the
  // parse error is dropped here.
  if (!engine::ParseCommandLine(args, command, error) || command.options.scene.empty()) return false;
  const engine::SceneEntry showcase = ShowcaseScene();
  // The search runs over a catalogue of this one entry, so a match can only be the showcase.
  return engine::FindScene({showcase}, command.options.scene) != nullptr;
}

}  // namespace showcase
