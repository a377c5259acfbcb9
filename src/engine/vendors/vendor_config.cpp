/*
 * Layers vendor settings into one JSON tree and answers dotted-path lookups from it. merged_ holds
 * the default files with the player's file on top, and effective_ is a copy of that with the
 * in-memory overrides applied, so changing an override needs no disk access. The getters lock,
 * make sure the files match the current persistent folder, look the value up and check its type
 * before converting it. The loading, combining and lookup helpers take no lock themselves and rely
 * on their caller holding mutex_.
 */
#include "engine/vendors/vendor_config.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/assets/json_values.h"
#include "engine/platform/log.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/outside_json.h"

namespace engine::vendors {
namespace {

// The parsed object of a file; nullopt (with the reason logged) when it is missing, too large,
// too deep or not an object.
std::optional<nlohmann::json> ReadObjectFile(const std::filesystem::path& file, bool mayBeMissing) {
  std::string error;
  std::optional<nlohmann::json> json = ReadOutsideJsonFile(file, &error);
  if (!json) {
    // A reported error is logged in either case; mayBeMissing only silences a read that failed
    // without one.
    if (!error.empty())
      Log::Error("vendor settings: " + file.string() + ": " + error + "; its values are ignored");
    else if (!mayBeMissing)
      Log::Error("vendor settings: cannot read " + file.string());
    return std::nullopt;
  }
  if (!json->is_object()) {
    Log::Error("vendor settings: " + file.string() + " holds " + DescribeJson(*json) +
               ", not a JSON object; its values are ignored");
    return std::nullopt;
  }
  return json;
}

// Keys of the player's file that no default names do nothing; a misspelt one is warned about.
// Remote values are free-form, so their keys are not checked.
void WarnUnknownKeys(const nlohmann::json& player, const nlohmann::json& defaults, const std::string& path,
                     const std::filesystem::path& file) {
  for (const auto& [key, value] : player.items()) {
    const std::string where = path.empty() ? key : path + "." + key;
    // Compared with the full dotted path, so only the top-level key is exempt, not a nested one of
    // the same name.
    if (where == "remote_config") continue;
    const auto known = defaults.find(key);
    if (known == defaults.end()) {
      if (!value.is_null())
        Log::Warn("vendor settings: " + file.string() + ": unknown key \"" + where + "\" (no default in " +
                  "assets/vendors/); it has no effect");
      continue;
    }
    // Descends only where both sides are objects; an object given in place of a plain default is
    // not checked inside.
    if (value.is_object() && known->is_object()) WarnUnknownKeys(value, *known, where, file);
  }
}

template <class T>
T Refuse(std::string_view path, const nlohmann::json& value, const std::string& why, T fallback) {
  Log::Warn("vendor settings: " + std::string(path) + " holds " + value.dump() + ", " + why + "; using " +
            nlohmann::json(fallback).dump());
  return fallback;
}

std::vector<std::filesystem::path> DefaultFiles() {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty range instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(DataFolders::ReadOnly() / "vendors", ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the order of loading and logging the same
  // between runs.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

VendorConfig& VendorConfig::Instance() {
  static VendorConfig config;
  return config;
}

void VendorConfig::EnsureLoaded() const {
  if (!loaded_ || loadedFrom_ != DataFolders::Persistent()) LoadLocked();
}

void VendorConfig::LoadLocked() const {
  merged_ = nlohmann::json::object();
  // A file that cannot be read is skipped and the others still load, so only its own top-level key
  // is missing.
  for (const auto& file : DefaultFiles())
    if (auto defaults = ReadObjectFile(file, false)) merged_[file.stem().string()] = std::move(*defaults);
  loadedFrom_ = DataFolders::Persistent();
  const std::filesystem::path overrides = loadedFrom_ / kOverridesFileName;
  if (auto player = ReadObjectFile(overrides, true)) {
    // Has to run before the merge: afterwards merged_ would contain the player's own keys and none
    // would look unknown.
    WarnUnknownKeys(*player, merged_, "", overrides);
    merged_.merge_patch(*player);
    Log::Info("vendor settings: " + overrides.string() + " applied");
  }
  // Set even when files were missing or refused, so bad files are not read and logged again on
  // every lookup.
  loaded_ = true;
  Recombine();
}

void VendorConfig::Recombine() const {
  // Starts from a fresh copy of the file values, so an override that was changed or cleared leaves
  // nothing behind.
  effective_ = merged_;
  effective_.merge_patch(overrides_);
}

void VendorConfig::Reload() {
  std::lock_guard lock(mutex_);
  LoadLocked();
}

// The pointer leads into effective_, so it is valid only while the lock is held and nothing
// recombines the tree.
const nlohmann::json* VendorConfig::Find(std::string_view path) const {
  auto walk = [path](const nlohmann::json* node) -> const nlohmann::json* {
    size_t start = 0;
    while (node && start <= path.size()) {
      // Taking the minimum turns "not found" into the path's length, so the last segment needs no
      // special case. For "a.b" the segments end at 1 and 3, and start then becomes 4, past the
      // length of 3, which ends the loop.
      const size_t dot = std::min(path.find('.', start), path.size());
      if (!node->is_object()) return nullptr;
      auto it = node->find(std::string(path.substr(start, dot - start)));
      node = it == node->end() ? nullptr : &*it;
      start = dot + 1;
    }
    return node;
  };
  return walk(&effective_);
}

template <class T>
T VendorConfig::Get(std::string_view path, T fallback, bool (nlohmann::json::*is)() const noexcept) const {
  std::lock_guard lock(mutex_);
  EnsureLoaded();
  const nlohmann::json* value = Find(path);
  if (!value || value->is_null()) return fallback;
  // get<T> throws on a mismatched type, so checking first is what lets a wrong value end in the
  // fallback.
  if (!((*value).*is)()) return Refuse(path, *value, "which is not of the type read", fallback);
  return value->get<T>();
}

bool VendorConfig::Bool(std::string_view path, bool fallback) const {
  return Get<bool>(path, fallback, &nlohmann::json::is_boolean);
}
// Read wide, so a number too large for T is refused rather than wrapped.
template <class T>
T VendorConfig::Number(std::string_view path, T fallback, T min, T max,
                       bool (nlohmann::json::*is)() const noexcept) const {
  std::lock_guard lock(mutex_);
  EnsureLoaded();
  const nlohmann::json* value = Find(path);
  if (!value || value->is_null()) return fallback;
  if (((*value).*is)()) {
    // Each stored kind is read as its own type before widening. An Int read of 3000000000 thus
    // compares as that number with the limit 2147483647 and is refused. Both limits are inclusive,
    // and the fallback itself is not checked against them.
    const long double wide = value->is_number_unsigned()  ? static_cast<long double>(value->get<uint64_t>())
                             : value->is_number_integer() ? static_cast<long double>(value->get<int64_t>())
                                                          : static_cast<long double>(value->get<double>());
    if (std::isfinite(wide) && wide >= min && wide <= max) return static_cast<T>(wide);
    return Refuse(path, *value, "outside " + nlohmann::json(min).dump() + " to " + nlohmann::json(max).dump(), fallback);
  }
  return Refuse(path, *value, "which is not of the type read", fallback);
}

int VendorConfig::Int(std::string_view path, int fallback, int min, int max) const {
  // Accepts signed and unsigned integers but not floating-point values, so 5.0 in a file gives the
  // fallback.
  return Number<int>(path, fallback, min, max, &nlohmann::json::is_number_integer);
}
double VendorConfig::Double(std::string_view path, double fallback, double min, double max) const {
  return Number<double>(path, fallback, min, max, &nlohmann::json::is_number);
}
std::string VendorConfig::String(std::string_view path, const std::string& fallback) const {
  return Get<std::string>(path, fallback, &nlohmann::json::is_string);
}

nlohmann::json VendorConfig::Json(std::string_view path) const {
  std::lock_guard lock(mutex_);
  EnsureLoaded();
  const nlohmann::json* value = Find(path);
  // Returns a copy, since the tree may be rebuilt as soon as the lock is released.
  return value ? *value : nlohmann::json();
}

void VendorConfig::Override(const nlohmann::json& patch) {
  std::lock_guard lock(mutex_);
  // A null in the patch removes that key from overrides_, so the value from the files shows
  // through again.
  overrides_.merge_patch(patch);
  // Before the first load there is nothing to combine; loading applies the overrides itself.
  if (loaded_) Recombine();
}

void VendorConfig::Set(std::string_view path, nlohmann::json value) {
  std::vector<std::string> keys;
  for (size_t start = 0; start <= path.size();) {
    const size_t dot = std::min(path.find('.', start), path.size());
    keys.emplace_back(path.substr(start, dot - start));
    start = dot + 1;
  }
  nlohmann::json patch = std::move(value);
  // Wraps the value from the last key outwards: "consent.formRequired" with false becomes
  // {"formRequired": false}, then {"consent": {"formRequired": false}}. Sibling keys survive
  // because the patch is merged, not assigned.
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) patch = nlohmann::json{{*key, std::move(patch)}};
  Override(patch);
}

void VendorConfig::ClearOverrides() {
  std::lock_guard lock(mutex_);
  overrides_ = nlohmann::json::object();
  if (loaded_) Recombine();
}

}  // namespace engine::vendors
