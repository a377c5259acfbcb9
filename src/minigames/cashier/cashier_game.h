#pragma once

#include "framework/sub_game/sub_game.h"

namespace Pelko::Runtime {

// The cashier's sub-game: the shop's background loop and eased camera moves while it plays.
class CashierGame : public SubGame {
 public:
  static constexpr float kCameraBlendSeconds = 1;

  void Start() override;
  void ActivateSoundLoop() override;
  void SpawnLevel() override;
  void OnStart() override;
  void Win() override;
};

}  // namespace Pelko::Runtime
