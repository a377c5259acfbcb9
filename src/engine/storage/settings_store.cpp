/*
 * Holds settings in a map in memory, filled from a JSON file on construction and written back as a
 * whole by Save, which the destructor also calls. The setters and deleters mark dirty_ when the
 * content really changes, and Save returns at once without that mark. Getters, setters and Save
 * share the map under one mutex.
 */
#include "engine/storage/settings_store.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/outside_json.h"
#include "engine/storage/read_file.h"

namespace engine {
namespace {

// As a function-local static, the slot is destroyed at normal process exit, which destroys the
// store and so saves pending changes.
std::unique_ptr<SettingsStore>& InstanceSlot() {
  static std::unique_ptr<SettingsStore> instance;
  return instance;
}

}  // namespace

SettingsStore& SettingsStore::Instance() {
  auto& slot = InstanceSlot();
  if (!slot) slot = std::make_unique<SettingsStore>(DataFolders::Persistent() / kFileName);
  return *slot;
}

void SettingsStore::ReopenInstance() { InstanceSlot().reset(); }

void SettingsStore::DiscardInstance() {
  auto& slot = InstanceSlot();
  // The destructor calls Save, which does nothing once dirty_ is false.
  if (slot) slot->dirty_ = false;
  slot.reset();
}

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

SettingsStore::~SettingsStore() { Save(); }

// Runs in the constructor, before another thread can hold the store, so it takes no lock. Loaded
// values leave dirty_ false.
void SettingsStore::Load() {
  // Too large to be ours: set aside unread.
  std::error_code ec;
  // For a missing file file_size sets ec, and ReadFile below then reports it as absent.
  if (const auto bytes = std::filesystem::file_size(file_, ec); !ec && bytes > kMaxFileBytes) {
    SetAsideCorrupt(std::to_string(bytes) + " bytes, more than the " + std::to_string(kMaxFileBytes) + " allowed");
    return;
  }
  std::string error;
  const auto text = ReadFile(file_, &error);
  if (!text) {
    if (!error.empty()) Log::Error("settings: " + error + "; starting empty");
    return;
  }
  const std::optional<nlohmann::json> root = ParseOutsideJson(*text, &error, {.maxBytes = kMaxFileBytes});
  if (!root || !root->is_object()) {
    SetAsideCorrupt(root ? "not a JSON object" : error);
    return;
  }
  for (const auto& [key, value] : root->items()) {
    // The range is checked before narrowing to int: 3000000000 is an integer but exceeds
    // INT32_MAX, so it is skipped with a warning.
    if (value.is_number_integer() && value >= INT32_MIN && value <= INT32_MAX)
      values_[key] = value.get<int>();
    else if (value.is_number_float())
      values_[key] = value.get<float>();
    else if (value.is_string())
      values_[key] = value.get<std::string>();
    else
      Log::Warn("settings: " + file_.string() + ": skipped \"" + key + "\", which is not an int, float or string");
  }
}

void SettingsStore::SetAsideCorrupt(const std::string& reason) {
  std::filesystem::path aside = file_;
  aside += ".corrupt";
  // Keep earlier corrupt copies too.
  for (int n = 2; std::filesystem::exists(aside); ++n) {
    // Starts again from file_ so suffixes do not pile up: the second copy ends in ".corrupt.2",
    // the third in ".corrupt.3".
    aside = file_;
    aside += ".corrupt." + std::to_string(n);
  }
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  if (ec)
    Log::Error("settings: " + file_.string() + ": " + reason + ", and it cannot be moved aside (" + ec.message() +
               "); starting empty");
  else
    Log::Error("settings: " + file_.string() + ": " + reason + "; moved it to " + aside.string() +
               " and started empty");
}

// The stored type must match T exactly: an int 3 read through GetFloat gives the default, not 3.0.
template <class T>
T SettingsStore::Get(const std::string& key, T defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const { return Get(key, defaultValue); }
float SettingsStore::GetFloat(const std::string& key, float defaultValue) const { return Get(key, defaultValue); }
std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  return Get(key, defaultValue);
}

void SettingsStore::Set(const std::string& key, Value value) {
  std::lock_guard lock(mutex_);
  // try_emplace leaves an existing entry alone, so the old value can be compared first. Equality
  // includes the type: replacing int 1 with float 1 counts as a change.
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted) {
    if (it->second == value) return;
    it->second = std::move(value);
  }
  dirty_ = true;
}

void SettingsStore::SetInt(const std::string& key, int value) { Set(key, value); }
void SettingsStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void SettingsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool SettingsStore::HasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.contains(key);
}

void SettingsStore::DeleteKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  // Or-ing keeps an earlier unsaved change marked when this key was not there.
  dirty_ |= values_.erase(key) > 0;
}

void SettingsStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  dirty_ |= !values_.empty();
  values_.clear();
}

bool SettingsStore::hasUnsavedChanges() const {
  std::lock_guard lock(mutex_);
  return dirty_;
}

WriteResult SettingsStore::Save() {
  std::lock_guard lock(mutex_);
  if (!dirty_) return {};
  // Starting from an object makes an emptied store write {} and not null, which Load would set
  // aside as corrupt.
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : values_) std::visit([&](const auto& v) { root[key] = v; }, value);
  // The replace handler substitutes invalid UTF-8; the default one throws, and a throw out of the
  // destructor would end the process. A failed write leaves dirty_ set, so the next Save tries
  // again.
  WriteResult result = AtomicFile::Write(file_, root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
  if (result)
    dirty_ = false;
  else
    Log::Error("settings: " + result.error);
  return result;
}

}  // namespace engine
