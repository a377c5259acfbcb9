#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::vendors {

// How the vendor stand-ins behave: fill, latency, failures, test groups, consent and so on.
// Defaults come from assets/vendors/<vendor>.json (the file's stem is its top-level key:
// vendors/justtrack.json holds what "justtrack.*" reads); "vendors.json" in the persistent data
// folder is merged over them (JSON merge patch: objects merge, a null removes a key), and test
// overrides are merged over both. Paths are dotted: "justtrack.testGroup.reply".
//
// The files are read on first use and again whenever the persistent data folder has changed.
// Getters never fail: a missing value or one of another type gives the fallback (the latter
// with a warning naming the path).
class VendorConfig {
 public:
  static constexpr const char* kOverridesFileName = "vendors.json";

  static VendorConfig& Instance();

  bool Bool(std::string_view path, bool fallback) const;
  int Int(std::string_view path, int fallback) const;
  double Double(std::string_view path, double fallback) const;
  std::string String(std::string_view path, const std::string& fallback) const;
  // The value at the path (any JSON); null when absent.
  nlohmann::json Json(std::string_view path) const;

  // Tests and tools: merged over the files until cleared; kept across reloads.
  void Override(const nlohmann::json& patch);
  // Sets one value, e.g. Set("consent.formRequired", false).
  void Set(std::string_view path, nlohmann::json value);
  void ClearOverrides();

  // Reads the files again now (after editing vendors.json, say).
  void Reload();

 private:
  VendorConfig() = default;
  void EnsureLoaded() const;
  void LoadLocked() const;
  void Recombine() const;
  const nlohmann::json* Find(std::string_view path) const;
  template <class T>
  T Get(std::string_view path, T fallback, bool (nlohmann::json::*is)() const noexcept) const;

  mutable std::recursive_mutex mutex_;
  mutable nlohmann::json merged_;     // the files
  mutable nlohmann::json effective_;  // the files with the overrides
  mutable std::filesystem::path loadedFrom_;
  mutable bool loaded_ = false;
  nlohmann::json overrides_ = nlohmann::json::object();
};

}  // namespace engine::vendors
