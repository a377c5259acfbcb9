/*
 * Runs a remote configuration attempt as a chain of asynchronous steps, each started by the
 * success of the one before: Initialize, SetDefaults, Fetch, Activate, Update. A failure on the
 * way goes straight to End with null, while Update reaches End with the full parameter list. End
 * clears _isFetching, the flag that keeps Initialize from starting a second chain beside the
 * first.
 */
#include "publisher_sdk/remote_config/orvane_remote_config_manager.h"

#include <utility>

#include "engine/vendors/firebase/remote_config.h"

namespace Orvane {
namespace {

namespace fb = engine::vendors::firebase;
constexpr const char* kManagerTag = "OrvaneFirebaseRemoteConfigManager";

}  // namespace

// The shared pointer owns only a small cell holding this address, not the manager. The cell goes
// when the manager does, which is how WhileAlive can tell. The manager therefore has to stay at
// one address and must not be copied.
OrvaneRemoteConfigManager::OrvaneRemoteConfigManager() : _self(std::make_shared<OrvaneRemoteConfigManager*>(this)) {}

void OrvaneRemoteConfigManager::Log(const std::string& message, AdLogType type) { OrvaneLogger::Log(kManagerTag, message, type); }

template <class Fn>
auto OrvaneRemoteConfigManager::WhileAlive(Fn fn) {
  return [weak = std::weak_ptr<OrvaneRemoteConfigManager*>(_self), fn = std::move(fn)](const auto& result) {
    // The lock keeps the cell alive during the call, not the manager, so the manager must not be
    // destroyed on another thread while fn runs.
    if (auto self = weak.lock()) fn(**self, result);
  };
}

void OrvaneRemoteConfigManager::Initialize() {
  if (_isFetching) {
    Log("There is an ongoing fetch request, no need to re-fetch");
    return;
  }
  _isFetching = true;
  _firebaseRemoteConfigInstance = &fb::RemoteConfig::DefaultInstance();
  SetDefaults();
}

void OrvaneRemoteConfigManager::SetDefaults() {
  _defaultValues.clear();
  Log("Preparing default local values before setting them on remote");
  // These are the built-in defaults, not the stored values. The client returns them for keys the
  // server does not define, so Update then hands such a parameter its own default text.
  for (OrvaneRemoteConfigParameter* parameter : AllRemoteConfigParams()) _defaultValues[parameter->Key()] = parameter->GetDefaultValue();
  Log("Setting local default values on remote");
  _firebaseRemoteConfigInstance->SetDefaultsAsync(
      _defaultValues, WhileAlive([](OrvaneRemoteConfigManager& self, const fb::VoidResult& result) {
        if (result.faulted()) {
          Log("Failed to set local default values on remote: " + result.error, AdLogType::Error);
          self.End(nullptr);
          return;
        }
        Log("Set local default values on remote successfully");
        self.Fetch();
      }));
}

void OrvaneRemoteConfigManager::Fetch() {
  Log("Fetching values from remote");
  _firebaseRemoteConfigInstance->FetchAsync(
      std::chrono::duration_cast<std::chrono::seconds>(cacheExpirationTime),
      WhileAlive([](OrvaneRemoteConfigManager& self, const fb::VoidResult& result) {
        if (result.faulted()) {
          Log("Failed to fetch values from remote: " + result.error, AdLogType::Error);
          self.End(nullptr);
          return;
        }
        Log("Fetched values from remote");
        self.Activate();
      }));
}

void OrvaneRemoteConfigManager::Activate() {
  const std::optional<fb::ConfigInfo> info = _firebaseRemoteConfigInstance->Info();
  if (!info) {
    Log("There is no info available from the last fetch request");
    End(nullptr);
    return;
  }
  // A task without a fault is not enough: the client's own record of the last fetch must also say
  // success before anything is activated.
  if (info->lastFetchStatus != fb::LastFetchStatus::Success) {
    Log(std::string("Failed to activate fetched values from remote: ") + fb::FetchFailureReasonName(info->lastFetchFailureReason),
        AdLogType::Error);
    End(nullptr);
    return;
  }
  _firebaseRemoteConfigInstance->ActivateAsync(
      WhileAlive([](OrvaneRemoteConfigManager& self, const fb::TaskResult<bool>& result) {
        // Only a fault ends the attempt. The bool result is not looked at, so false goes on to
        // Update too.
        if (result.faulted()) {
          Log("Failed to activate fetched values from remote: " + result.error, AdLogType::Error);
          self.End(nullptr);
          return;
        }
        Log("Activated values from remote");
        self.Update();
      }));
}

void OrvaneRemoteConfigManager::Update() {
  Log("Updating local values from remote");
  for (OrvaneRemoteConfigParameter* parameter : AllRemoteConfigParams())
    parameter->SetValue(_firebaseRemoteConfigInstance->GetValue(parameter->Key()).stringValue);
  Log("Updated values from remote");
  // A parameter that refuses its text, as NoInternetConfig may, does not make the attempt fail;
  // the full list is still reported.
  End(&AllRemoteConfigParams());
}

void OrvaneRemoteConfigManager::End(const RemoteConfigParameters* parameters) {
  // Cleared before the callback, so a listener may start the next attempt from inside it.
  _isFetching = false;
  if (OnRemoteConfigFetched) OnRemoteConfigFetched(parameters);
}

std::any OrvaneRemoteConfigManager::GetValue(const std::type_info& type) const { return GetRegisteredParameterValue(type); }

}  // namespace Orvane
