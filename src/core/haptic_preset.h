#pragma once

#include "engine/platform/haptics.h"

namespace Pelko::Runtime {

// The haptics library's patterns, as the game names them.
using HapticPreset = engine::HapticPreset;

}  // namespace Pelko::Runtime
