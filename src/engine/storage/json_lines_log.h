#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/atomic_file.h"

namespace engine {

// An append-only log of JSON records, one per line (events.jsonl). Each record is written in one
// write and synced, so a crash loses at most the record being written; a torn last line found
// on opening is cut off. When a record would take the file past `maxBytes`, the file is renamed
// to "<path>.1" (replacing the previous one) and a new file is started. Members keep the order in
// which they were set, on the way in and out. Thread-safe.
class JsonLinesLog {
 public:
  explicit JsonLinesLog(std::filesystem::path path, size_t maxBytes = 4 << 20);
  ~JsonLinesLog();
  JsonLinesLog(const JsonLinesLog&) = delete;
  JsonLinesLog& operator=(const JsonLinesLog&) = delete;

  WriteResult Append(const nlohmann::ordered_json& record);

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path RotatedPath() const;

  // The records of a log file in order; lines that do not parse are skipped with a warning.
  static std::vector<nlohmann::ordered_json> ReadRecords(const std::filesystem::path& path);

 private:
  WriteResult Open();
  WriteResult CutTornTail();
  WriteResult Rotate();
  void Close();

  std::filesystem::path path_;
  size_t maxBytes_;
  std::mutex mutex_;
  int fd_ = -1;
  size_t size_ = 0;
};

}  // namespace engine
