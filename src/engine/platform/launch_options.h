#pragma once

#include <optional>

namespace engine {

// What the command line asks of the game itself, set once by the app before the first scene.
struct LaunchOptions {
  bool debugKeys = false;     // --debug-keys: the QA keyboard shortcuts act
  std::optional<int> level;   // --level N: start the run at level N

  static const LaunchOptions& Get();
  static void Set(const LaunchOptions& options);
};

}  // namespace engine
