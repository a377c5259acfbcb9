#pragma once

#include "engine/routine/routine.h"

namespace Pelko::Runtime {

// A manager above the core (the menu manager, the market place) that the Loader starts in its
// turn without knowing its type: its WaitInit with its own Init.
class IStartupManager {
 public:
  virtual ~IStartupManager() = default;
  virtual engine::Routine WaitInitStep() = 0;
};

}  // namespace Pelko::Runtime
