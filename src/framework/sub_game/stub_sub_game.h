#pragma once

#include "framework/sub_game/sub_game.h"

namespace Pelko::Runtime {

// Stands in for a mini-game until its own lands: the kind's template names it, lists its levels
// and colours, and holds an instance of the stub's panel ("coming soon", Win and Lose), through
// which this plays it.
class StubSubGame : public SubGame {
 public:
  void Awake() override;
  void Update() override;
  // Its play field is its panel, which the end of the play closed.
  void Continue() override;

 private:
  void Lose();
};

}  // namespace Pelko::Runtime
