#pragma once

#include <any>
#include <functional>
#include <string>
#include <typeinfo>

#include "publisher_sdk/sdk_modules.h"

namespace Orvane {

// One remote-configuration key with its local default. Key() is the class name.
class OrvaneRemoteConfigParameter {
 public:
  virtual ~OrvaneRemoteConfigParameter() = default;

  virtual std::string Key() const = 0;
  // The local default, in the text form the Remote Config client keeps.
  virtual std::string GetDefaultValue() const = 0;
  // The current value as its typed record, or empty when there is none.
  virtual std::any GetValue() const = 0;
  // The client's value of the key, as text.
  virtual void SetValue(const std::string& value) = 0;
};

// Raised at the end of every attempt: the parameters (RemoteConfigParameters, sdk_modules.h), or
// null when nothing was fetched.
using RemoteConfigFetchedAction = std::function<void(const RemoteConfigParameters*)>;

// One instance of every concrete parameter, in this order: NoInternetConfig,
// MultiInterstitialCooldownConfig. They live for the process.
const RemoteConfigParameters& AllRemoteConfigParams();
// The registered parameter of exactly that class, its GetValue(); empty (and a logged error, as
// that is a programming error) when no such class is registered.
std::any GetRegisteredParameterValue(const std::type_info& parameterType);

}  // namespace Orvane
