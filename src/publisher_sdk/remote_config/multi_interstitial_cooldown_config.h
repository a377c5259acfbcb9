#pragma once

#include <map>
#include <string>

#include "publisher_sdk/remote_config/dynamic_cooldown_config.h"
#include "publisher_sdk/remote_config/orvane_remote_config_parameter.h"

namespace Orvane {

// "MultiInterstitialCooldownConfig": per-test-group interstitial cooldowns with overrides per
// attribution network. Always read live from the Remote Config client.
class MultiInterstitialCooldownConfig : public OrvaneRemoteConfigParameter {
 public:
  static constexpr const char* kKey = "MultiInterstitialCooldownConfig";
  static constexpr float DefaultGeneralCooldown = 30;
  static const std::map<std::string, int> DefaultNetworkBasedCooldowns;

  static DynamicCooldownConfig DefaultConfig();

  std::string Key() const override { return kKey; }
  std::string GetDefaultValue() const override { return DefaultConfig().ToString(); }
  // A DynamicCooldownConfig, or empty when the client's text does not parse as one.
  std::any GetValue() const override;
  void SetValue(const std::string&) override {}
};

}  // namespace Orvane
