#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/child_process.h"

namespace e2e {

// The shipped new player's record with `changes` merged in, written as dir's save.
inline void WriteStartRecord(const std::filesystem::path& dir, const nlohmann::json& changes) {
  nlohmann::json record =
      nlohmann::json::parse(ReadAll(std::filesystem::path(SHOPFLOOR_SOURCE_DIR) / "assets/playerData.json"));
  record.merge_patch(changes);
  std::ofstream(dir / "playerData.json") << record.dump();
}

// The game run headless on dir, playing `steps` as its script, and killed (SIGKILL, no chance to
// save) as soon as it prints marker.
inline KilledChild KillScriptedGameWhenPrinted(const std::filesystem::path& dir, const std::string& steps,
                                               const std::string& marker) {
  std::ofstream(dir / "steps.txt") << steps;
  return KillWhenPrinted({SHOPFLOOR_EXECUTABLE, "--headless", "--frames", "100000", "--data-dir", dir.string(),
                          "--script", (dir / "steps.txt").string()},
                         dir / "output.txt", marker);
}

}  // namespace e2e
