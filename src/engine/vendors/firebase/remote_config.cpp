/*
 * Moves remote values through three maps: a fetch fills fetched_, activation copies that into
 * active_, and lookups read active_ before defaults_. The asynchronous calls do their work inside
 * a closure handed to Answer, so state changes when the delayed answer runs, not at the call.
 * Vendor settings decide the outcomes, and a faulted step leaves all three maps as they were.
 */
#include "engine/vendors/firebase/remote_config.h"

#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/platform/log.h"
#include "engine/platform/network.h"
#include "engine/runtime.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/outside_json.h"
#include "engine/vendors/vendor_config.h"
#include "engine/vendors/vendor_deliveries.h"

namespace engine::vendors::firebase {
namespace {

constexpr const char* kSettings = "firebase.remoteConfig.";
constexpr const char* kOfflineFetchFailure = "Unable to connect to the server. Check your connection and try again.";

std::string Setting(const char* name, const std::string& fallback = "") {
  return VendorConfig::Instance().String(std::string(kSettings) + name, fallback);
}

// Any text other than "Throttled" counts as Error, so Invalid is never reported from here.
FetchFailureReason ReasonSetting() {
  return Setting("fetchFailureReason", "Error") == "Throttled" ? FetchFailureReason::Throttled : FetchFailureReason::Error;
}

// Unknown text falls through to Success, the same as an absent setting.
LastFetchStatus StatusSetting() {
  const std::string status = Setting("fetchStatus", "Success");
  return status == "Failure" ? LastFetchStatus::Failure : status == "Pending" ? LastFetchStatus::Pending : LastFetchStatus::Success;
}

// Writes over keys already in out, so the source added last wins. Null adds nothing and logs
// nothing; any other non-object is logged and skipped whole.
void AddValues(const nlohmann::json& values, const std::string& source, std::map<std::string, std::string>& out) {
  if (values.is_null()) return;
  if (!values.is_object()) {
    Log::Error("firebase stand-in: " + source + " is not a JSON object of remote values; ignored");
    return;
  }
  // Strings are taken without their JSON quotes; the rest is dumped, so true becomes "true" and 5
  // becomes "5".
  for (const auto& [key, value] : values.items()) out[key] = value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

const char* LastFetchStatusName(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
    case LastFetchStatus::Pending: return "Pending";
  }
  return "Pending";
}

const char* FetchFailureReasonName(FetchFailureReason reason) {
  switch (reason) {
    case FetchFailureReason::Invalid: return "Invalid";
    case FetchFailureReason::Throttled: return "Throttled";
    case FetchFailureReason::Error: return "Error";
  }
  return "Invalid";
}

RemoteConfig& RemoteConfig::DefaultInstance() { return Runtime::Current().Service<RemoteConfig>(); }

// The packaged values go in first and the persistent file second, so a key in both ends with the
// file's value. A file that cannot be read costs only its own overrides.
std::map<std::string, std::string> RemoteConfig::ServerValues() {
  std::map<std::string, std::string> values;
  AddValues(VendorConfig::Instance().Json("remote_config"), "assets/vendors/remote_config.json", values);
  const std::filesystem::path file = DataFolders::Persistent() / kServerFileName;
  std::string error;
  if (std::optional<nlohmann::json> json = ReadOutsideJsonFile(file, &error))
    AddValues(*json, file.string(), values);
  else if (!error.empty())
    Log::Error("firebase stand-in: " + file.string() + ": " + error + "; the server keeps its defaults");
  return values;
}

void RemoteConfig::Answer(std::function<void()> answer) const {
  VendorDeliveries::After(VendorConfig::Instance().Seconds("firebase.remoteConfig.delaySeconds", 0), std::move(answer));
}

void RemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults, Continuation<Unit> done) {
  // The failure text is read at the call, while FetchAsync reads its own when the answer runs; a
  // setting changed in between affects only the fetch.
  Answer([this, defaults = std::move(defaults), failure = Setting("setDefaultsFailure"), done = std::move(done)] {
    if (failure.empty()) defaults_ = defaults;
    if (done) done(failure.empty() ? VoidResult::Success({}) : VoidResult::Fault(failure));
  });
}

void RemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration, Continuation<Unit> done) {
  Answer([this, cacheExpiration, done = std::move(done)] {
    const TimePoint now = Clock::Current().UtcNow();
    ConfigInfo info = info_.value_or(ConfigInfo{});
    // With an expiration of 60 seconds, a server fetch 30 seconds ago still counts and one 60
    // seconds ago does not. An expiration of zero goes to the server unless the clock has moved
    // back.
    const bool cached = lastSuccessfulFetch_ && now - *lastSuccessfulFetch_ < cacheExpiration;
    // Offline, only a fetch the cache can answer succeeds; the activated values stay either way.
    const std::string failure = !cached && Network::forcedOffline() ? kOfflineFetchFailure : Setting("fetchFailure");
    if (!failure.empty()) {
      info.lastFetchStatus = LastFetchStatus::Failure;
      info.lastFetchFailureReason = ReasonSetting();
    } else {
      // A cached answer leaves fetched_, the pending flag and the fetch time alone, so repeated
      // cached fetches do not extend the cache's life.
      if (!cached) {
        fetched_ = ServerValues();
        fetchedPending_ = true;
        lastSuccessfulFetch_ = now;
        info.fetchTime = now;
      }
      // This status only colours the fetch info: with "Failure" here the task itself still
      // succeeds and the fetched values stay ready to activate.
      info.lastFetchStatus = StatusSetting();
      if (info.lastFetchStatus == LastFetchStatus::Failure) info.lastFetchFailureReason = ReasonSetting();
    }
    // Stored before done runs, so a continuation that calls Info sees the result of this fetch.
    info_ = info;
    if (done) done(failure.empty() ? VoidResult::Success({}) : VoidResult::Fault(failure));
  });
}

void RemoteConfig::ActivateAsync(Continuation<bool> done) {
  Answer([this, failure = Setting("activateFailure"), done = std::move(done)] {
    bool changed = false;
    // Without a new server fetch since the last activation there is nothing to apply, and the
    // answer is a successful false. The same false comes back when the fetched values equal the
    // active ones.
    if (failure.empty() && fetchedPending_) {
      changed = active_ != fetched_;
      active_ = fetched_;
      fetchedPending_ = false;
    }
    if (done) done(failure.empty() ? TaskResult<bool>::Success(changed) : TaskResult<bool>::Fault(failure));
  });
}

// Also empty until the first fetch has been answered, whether it succeeded or failed.
std::optional<ConfigInfo> RemoteConfig::Info() const {
  if (!VendorConfig::Instance().Bool("firebase.remoteConfig.fetchInfoAvailable", true)) return std::nullopt;
  return info_;
}

ConfigValue RemoteConfig::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::RemoteValue};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::DefaultValue};
  return {};
}

// The set both sorts the keys and folds one that has a default and an active value into a single
// entry.
std::vector<std::string> RemoteConfig::Keys() const {
  std::set<std::string> keys;
  for (const auto& [key, value] : defaults_) keys.insert(key);
  for (const auto& [key, value] : active_) keys.insert(key);
  return {keys.begin(), keys.end()};
}

}  // namespace engine::vendors::firebase
