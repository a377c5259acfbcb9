#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The two data folders of the game: persistent (saves, settings, logs, event logs) and
// read-only (the installed assets/).
class DataFolders {
 public:
  // Created on first use.
  static const std::filesystem::path& Persistent();
  // Creates the folder; false with the reason in *error (else logged) when it cannot be had, a
  // file of that name among the causes. The folder is taken either way.
  static bool SetPersistent(std::filesystem::path dir, std::string* error = nullptr);
  // $XDG_DATA_HOME/shopfloor, else ~/.local/share/shopfloor.
  static std::filesystem::path DefaultPersistent();

  // $SHOPFLOOR_ASSETS, else the installed assets beside the executable, else the source tree's.
  static const std::filesystem::path& ReadOnly();
  static void SetReadOnly(std::filesystem::path dir);
  // False with the reason when the read-only folder is not there.
  static bool CheckReadOnly(std::string* error);

  // <executable's folder>/../share/shopfloor/<name>, where an install puts the game's data; empty
  // when there is no such folder (a run from the build tree).
  static std::filesystem::path Installed(const std::string& name);
  // A folder the build's tools fill (sounds, pictures): $<variable> when set, else the installed
  // one of that name, else the build tree's.
  static std::filesystem::path Generated(const char* variable, const std::string& name,
                                         const std::filesystem::path& buildTree);
};

}  // namespace engine
