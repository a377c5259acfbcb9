#pragma once

#include <filesystem>
#include <limits>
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
// Getters never fail: a missing value, one of another type, or a number outside its range (or
// not finite) gives the fallback (the latter two with a warning naming the path and the value).
class VendorConfig {
 public:
  static constexpr const char* kOverridesFileName = "vendors.json";
  static constexpr double kMaxSeconds = 24 * 60 * 60;

  static VendorConfig& Instance();

  bool Bool(std::string_view path, bool fallback) const;
  int Int(std::string_view path, int fallback, int min = std::numeric_limits<int>::min(),
          int max = std::numeric_limits<int>::max()) const;
  double Double(std::string_view path, double fallback, double min = std::numeric_limits<double>::lowest(),
                double max = std::numeric_limits<double>::max()) const;
  // A latency or a countdown: from 0 to a day.
  double Seconds(std::string_view path, double fallback) const { return Double(path, fallback, 0, kMaxSeconds); }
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
  template <class T>
  T Number(std::string_view path, T fallback, T min, T max, bool (nlohmann::json::*is)() const noexcept) const;

  mutable std::recursive_mutex mutex_;
  mutable nlohmann::json merged_;     // the files
  mutable nlohmann::json effective_;  // the files with the overrides
  mutable std::filesystem::path loadedFrom_;
  mutable bool loaded_ = false;
  nlohmann::json overrides_ = nlohmann::json::object();
};

}  // namespace engine::vendors
