#pragma once

#include <any>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "publisher_sdk/orvane_logger.h"
#include "publisher_sdk/remote_config/orvane_remote_config_parameter.h"

namespace engine::vendors::firebase {
class RemoteConfig;
}

namespace Orvane {

// One remote-configuration attempt at a time: set the local defaults on the client, fetch,
// activate, hand every parameter its value. Each attempt ends exactly once, with
// OnRemoteConfigFetched(the parameters) or OnRemoteConfigFetched(null).
//
// The client's continuations call back into this object; it lives as long as the Firebase
// manager that owns it, and a continuation that arrives after it has gone does nothing.
class OrvaneRemoteConfigManager {
 public:
  static constexpr std::chrono::minutes cacheExpirationTime{15};

  OrvaneRemoteConfigManager();

  RemoteConfigFetchedAction OnRemoteConfigFetched;

  void Initialize();
  // The registered parameter of exactly that class, its GetValue().
  std::any GetValue(const std::type_info& type) const;
  bool isFetching() const { return _isFetching; }

  static void Log(const std::string& message, AdLogType type = AdLogType::Debug);

 private:
  void SetDefaults();
  void Fetch();
  void Activate();
  void Update();
  void End(const RemoteConfigParameters* parameters);
  // Wraps a continuation so that it runs only while this manager exists.
  template <class Fn> auto WhileAlive(Fn fn);

  engine::vendors::firebase::RemoteConfig* _firebaseRemoteConfigInstance = nullptr;
  std::map<std::string, std::string> _defaultValues;
  bool _isFetching = false;
  std::shared_ptr<OrvaneRemoteConfigManager*> _self;
};

}  // namespace Orvane
