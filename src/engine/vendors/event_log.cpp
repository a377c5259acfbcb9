/*
 * Turns each analytics event into one JSON record and appends it to the log file in the current
 * data folder. Write builds the record first, then takes a lock to reuse or reopen the one shared
 * writer. Records reads the file by its path, without that writer or its lock.
 */
#include "engine/vendors/event_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>

#include "engine/platform/log.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/json_lines_log.h"
#include "engine/time/clock.h"

namespace engine::vendors {
namespace {

std::string UtcTimestamp() {
  // Flooring to milliseconds and then to seconds leaves a remainder of 0 to 999: 7 ms past the
  // second prints as ".007".
  const auto now = std::chrono::floor<std::chrono::milliseconds>(Clock::Current().UtcNow());
  const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(now));
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>((now - std::chrono::floor<std::chrono::seconds>(now)).count()));
  return text;
}

}  // namespace

const char* EventSinkName(EventSink sink) {
  switch (sink) {
    case EventSink::Attribution: return "attribution";
    case EventSink::Firebase: return "firebase";
    case EventSink::Facebook: return "facebook";
  }
  return "unknown";
}

std::filesystem::path EventLog::Path() { return DataFolders::Persistent() / kFileName; }

void EventLog::Write(EventSink sink, const std::string& name, nlohmann::ordered_json params) {
  // One writer per file; a new one when the data folder has moved (tests, --data-dir).
  static std::mutex mutex;
  static std::unique_ptr<JsonLinesLog> log;
  if (params.is_null()) params = nlohmann::ordered_json::object();
  nlohmann::ordered_json record = {
      {"t", UtcTimestamp()}, {"sink", EventSinkName(sink)}, {"name", name}, {"params", std::move(params)}};
  // The lock covers both the swap and the append, so no thread can replace the writer while
  // another uses it.
  std::lock_guard lock(mutex);
  const std::filesystem::path path = Path();
  if (!log || log->path() != path) log = std::make_unique<JsonLinesLog>(path, kMaxBytes);
  // A failed append is only logged; the event is lost and the caller isn't told.
  if (WriteResult written = log->Append(record); !written)
    Log::Error("event log: cannot append " + name + " to " + path.string() + ": " + written.error);
}

std::vector<nlohmann::ordered_json> EventLog::Records() { return JsonLinesLog::ReadRecords(Path()); }

}  // namespace engine::vendors
