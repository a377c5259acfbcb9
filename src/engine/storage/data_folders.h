#pragma once

#include <filesystem>

namespace engine {

// The two data folders of the game: persistent (saves, settings, logs, event logs) and
// read-only (the installed assets/).
class DataFolders {
 public:
  // Created on first use.
  static const std::filesystem::path& Persistent();
  static void SetPersistent(std::filesystem::path dir);
  // $XDG_DATA_HOME/shopfloor, else ~/.local/share/shopfloor.
  static std::filesystem::path DefaultPersistent();

  // SHOPFLOOR_ASSETS overrides the assets folder of the build.
  static const std::filesystem::path& ReadOnly();
  static void SetReadOnly(std::filesystem::path dir);
};

}  // namespace engine
