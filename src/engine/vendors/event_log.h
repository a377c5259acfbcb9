#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::vendors {

// The services that receive analytics events.
enum class EventSink { Attribution, Firebase, Facebook };
const char* EventSinkName(EventSink sink);  // "attribution", "firebase", "facebook"

// Every event a stand-in analytics service receives is also written as one line of
// "events.jsonl" in the persistent data folder:
//   {"t": "2024-06-03T09:00:00.000Z", "sink": "attribution", "name": "s_ad_loaded", "params": {...}}
// "params" keeps the order in which the service was given them. "t" is the wall clock (UTC, so tests with a manual clock get fixed times). Lines are appended
// through the JSON-lines log, which rotates the file at 10 MB. Thread-safe.
class EventLog {
 public:
  static constexpr const char* kFileName = "events.jsonl";
  static constexpr size_t kMaxBytes = size_t{10} << 20;

  // params must be a JSON object (null is written as {}).
  static void Write(EventSink sink, const std::string& name,
                    nlohmann::ordered_json params = nlohmann::ordered_json::object());

  // The file in the current persistent data folder, and its records in order.
  static std::filesystem::path Path();
  static std::vector<nlohmann::ordered_json> Records();
};

}  // namespace engine::vendors
