/*
 * Holds the one list of parameters that setting defaults, updating and typed lookup all walk, so a
 * parameter takes part in all three once it is in the list.
 */
#include "publisher_sdk/remote_config/orvane_remote_config_parameter.h"

#include "engine/platform/log.h"
#include "publisher_sdk/remote_config/multi_interstitial_cooldown_config.h"
#include "publisher_sdk/remote_config/no_internet_config.h"

namespace Orvane {

const RemoteConfigParameters& AllRemoteConfigParams() {
  static NoInternetConfig noInternetConfig;
  static MultiInterstitialCooldownConfig multiInterstitialCooldownConfig;
  static const RemoteConfigParameters params{&noInternetConfig, &multiInterstitialCooldownConfig};
  return params;
}

std::any GetRegisteredParameterValue(const std::type_info& parameterType) {
  // Dereferencing the pointer makes typeid give the object's actual class; asking for the base
  // class OrvaneRemoteConfigParameter therefore matches nothing.
  for (OrvaneRemoteConfigParameter* parameter : AllRemoteConfigParams())
    if (typeid(*parameter) == parameterType) return parameter->GetValue();
  engine::Log::Error(std::string("OrvaneSDK: no remote configuration parameter of type ") + parameterType.name() +
                     " is registered");
  return {};
}

}  // namespace Orvane
