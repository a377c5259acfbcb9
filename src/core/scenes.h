#pragma once

namespace Pelko::Runtime {

// Build index of each scene.
enum class Scenes { SDKSplash = 0, PelkoSdkLoading = 1, Game = 2, StoreMeta = 3 };

}  // namespace Pelko::Runtime
