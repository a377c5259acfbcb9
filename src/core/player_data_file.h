#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/player_data.h"

namespace Pelko::Runtime {

// The save file's format: compact JSON, keys in field order. A text that is not JSON, not an
// object or holds a value of the wrong type is refused whole, so a half-read record never plays.
class PlayerDataFile {
 public:
  static std::string Serialize(const PlayerData& record);
  // The record, or nullopt with the reason (naming source) in *error.
  static std::optional<PlayerData> Parse(const std::string& text, const std::string& source, std::string* error);
  // What a player starts with when no default record can be read.
  static PlayerData BuiltInDefault();
  // Renames file to "<file>.bad-<UTC time>" (a number added when taken); the new path, or empty
  // when the rename failed (logged).
  static std::filesystem::path KeepAside(const std::filesystem::path& file);
};

}  // namespace Pelko::Runtime
