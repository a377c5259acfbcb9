#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

#include "engine/storage/atomic_file.h"

namespace engine {

// The persistent key-value settings: ints, floats and strings under string keys, kept as one
// JSON object in "settings.json" of the persistent data folder.
//
// Durability: Set/Delete change memory only. Save() writes the whole store atomically when
// anything changed; the process-wide instance also saves pending changes when it is reopened
// and at exit. Code that needs a value to survive a crash calls Save() right after setting it.
//
// A file that does not parse, or is larger than kMaxFileBytes or nested deeper than the limits for
// outside JSON, is logged, renamed aside to "settings.json.corrupt" and the store starts empty. Reads return the default when the key is missing or holds another type.
// Thread-safe; the instance itself is replaced only from the main thread.
class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.json";
  static constexpr size_t kMaxFileBytes = size_t{8} << 20;

  // Loaded at first use from DataFolders::Persistent().
  static SettingsStore& Instance();
  // Saves pending changes and drops the instance; the next Instance() loads from the data
  // folder of that moment (after --data-dir changes it, say).
  static void ReopenInstance();
  // Drops the instance without saving, as a crash would; for tests.
  static void DiscardInstance();

  explicit SettingsStore(std::filesystem::path file);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the store if it changed since the last save; failures are logged and returned.
  WriteResult Save();
  bool hasUnsavedChanges() const;
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;
  template <class T> T Get(const std::string& key, T defaultValue) const;
  void Set(const std::string& key, Value value);
  void Load();
  void SetAsideCorrupt(const std::string& reason);

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
};

}  // namespace engine
