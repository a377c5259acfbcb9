#pragma once

#include <vector>

#include "core/game_screens.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Pelko::Runtime {

// Starts the game scene's managers strictly one after another, then takes the loading screen
// away: the data, remote values, audio, level and game managers, then those above the core
// (menu manager, market place) in the order the scene lists them.
class Loader : public engine::Component {
 public:
  static constexpr int kTargetFrameRate = 60;
  static constexpr float kCloseDelaySeconds = 0.2f;

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Ref<IGameScreens> screens;
  // Each implements IStartupManager.
  std::vector<engine::Ref<engine::Component>> laterManagers;

 private:
  engine::Routine Run();
};

}  // namespace Pelko::Runtime
