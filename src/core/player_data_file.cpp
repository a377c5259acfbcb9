/*
 * Turns a player record into save text and back, and moves a bad save file out of the way. Parse
 * passes three gates, JSON syntax, an object at the root, then the fields themselves, and the
 * first that fails ends it with no record. KeepAside only renames, so the old bytes stay on disk.
 */
#include "core/player_data_file.h"

#include <chrono>
#include <ctime>

#include "core/ordered_json_writer.h"
#include "engine/assets/json_reader.h"
#include "engine/platform/log.h"
#include "engine/storage/outside_json.h"
#include "engine/time/clock.h"

namespace Pelko::Runtime {

std::string PlayerDataFile::Serialize(const PlayerData& record) { return ToCompactJson(record); }

std::optional<PlayerData> PlayerDataFile::Parse(const std::string& text, const std::string& source,
                                                std::string* error) {
  std::string why;
  const std::optional<nlohmann::json> parsed = engine::ParseOutsideJson(text, &why);
  if (!parsed) {
    if (error) *error = source + ": " + why;
    return std::nullopt;
  }
  const nlohmann::json& json = *parsed;
  if (!json.is_object()) {
    if (error) *error = source + ": not a JSON object";
    return std::nullopt;
  }
  // ReadRecord fills this local, which is dropped on failure, so a partly filled record never
  // reaches the caller.
  PlayerData record;
  if (engine::Result<void> read = engine::ReadRecord(json, source, record); !read) {
    if (error) *error = read.error();
    return std::nullopt;
  }
  return record;
}

PlayerData PlayerDataFile::BuiltInDefault() {
  PlayerData record;
  record.level = 1;  // level numbers start at 1
  return record;
}

std::filesystem::path PlayerDataFile::KeepAside(const std::filesystem::path& file) {
  const std::time_t now = std::chrono::system_clock::to_time_t(engine::Clock::Current().UtcNow());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stampText[32];
  std::strftime(stampText, sizeof stampText, "%Y%m%dT%H%M%SZ", &utc);
  const std::string stamp = stampText;
  std::filesystem::path aside = file;
  aside += ".bad-" + stamp;
  std::error_code ec;
  // A rename onto an existing file would replace it on POSIX, so a free name is sought first: a
  // second copy within the same second ends in "-2", the next in "-3".
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
    aside = file;
    aside += ".bad-" + stamp + "-" + std::to_string(n);
  }
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    engine::Log::Error("DataManager: could not keep " + file.string() + " aside: " + ec.message());
    return {};
  }
  return aside;
}

}  // namespace Pelko::Runtime
