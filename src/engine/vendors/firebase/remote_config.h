#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/clock.h"
#include "engine/vendors/firebase/firebase_task.h"

namespace engine::vendors::firebase {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };
const char* LastFetchStatusName(LastFetchStatus status);
const char* FetchFailureReasonName(FetchFailureReason reason);

struct ConfigInfo {
  TimePoint fetchTime;  // of the last successful fetch
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
};

struct ConfigValue {
  std::string stringValue;
  ValueSource source = ValueSource::StaticValue;
};

// Remote Config. The "server" is a file: its values (key -> text; other JSON values stand for
// their JSON text) come from assets/vendors/remote_config.json, with remote_config.json in the
// persistent data folder merged over it, read at each fetch that goes to the server.
//
// Fetches younger than the cache expiration are served from the cache. Fetched values take
// effect on Activate; a value is the active one, else the default, else empty. Every step
// answers after "firebase.remoteConfig.delaySeconds" on the main thread, and each can be made to
// fail through the vendor settings under "firebase.remoteConfig":
//   setDefaultsFailure, fetchFailure, activateFailure  a message: that task faults
//   fetchFailureReason                                  "Error" or "Throttled" after a failed fetch
//   fetchStatus                                         "Success", "Failure" or "Pending": what the
//                                                       fetch info says after a fetch that completed
//   fetchInfoAvailable                                  false: no fetch info at all
// A runtime service.
class RemoteConfig {
 public:
  static constexpr const char* kServerFileName = "remote_config.json";

  static RemoteConfig& DefaultInstance();

  void SetDefaultsAsync(std::map<std::string, std::string> defaults, Continuation<Unit> done);
  void FetchAsync(std::chrono::seconds cacheExpiration, Continuation<Unit> done);
  // Makes the last fetched values active; true when that changed anything.
  void ActivateAsync(Continuation<bool> done);

  std::optional<ConfigInfo> Info() const;
  ConfigValue GetValue(const std::string& key) const;
  // Every key with a default or an active value, sorted.
  std::vector<std::string> Keys() const;

  // What the server would send now.
  static std::map<std::string, std::string> ServerValues();

 private:
  void Answer(std::function<void()> answer) const;

  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
  std::optional<TimePoint> lastSuccessfulFetch_;
  bool fetchedPending_ = false;  // fetched values not yet activated
  std::optional<ConfigInfo> info_;
};

}  // namespace engine::vendors::firebase
