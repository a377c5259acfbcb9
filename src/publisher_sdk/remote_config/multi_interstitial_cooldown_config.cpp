/*
 * Supplies the default cooldown config and reads the remote one from the Firebase client on each
 * GetValue call, parsing the text anew without caching it.
 */
#include "publisher_sdk/remote_config/multi_interstitial_cooldown_config.h"

#include "engine/platform/log.h"
#include "engine/vendors/firebase/remote_config.h"
#include "publisher_sdk/orvane_logger.h"

namespace Orvane {
namespace {
constexpr const char* kCooldownConfigTag = "DynamicCooldown";
}

const std::map<std::string, int> MultiInterstitialCooldownConfig::DefaultNetworkBasedCooldowns{};

DynamicCooldownConfig MultiInterstitialCooldownConfig::DefaultConfig() {
  DynamicCooldownConfig config;
  // Replaces the three empty slots a new config starts with; without this the loop would append to
  // them and give six entries.
  config.TargetGroupInfos.emplace();
  for (int i = 0; i < 3; ++i) config.TargetGroupInfos->emplace_back(CooldownInfo(DefaultGeneralCooldown, DefaultNetworkBasedCooldowns));
  return config;
}

std::any MultiInterstitialCooldownConfig::GetValue() const {
  const std::string text = engine::vendors::firebase::RemoteConfig::DefaultInstance().GetValue(kKey).stringValue;
  OrvaneLogger::Log(kCooldownConfigTag, "Fetched cooldown data from Remote: " + text);
  std::string error;
  std::optional<DynamicCooldownConfig> config = DynamicCooldownConfig::Parse(text, &error);
  if (!config) {
    engine::Log::Warn("OrvaneSDK: remote " + std::string(kKey) + " is not usable (" + error + "); the cooldown stays as it is");
    return {};
  }
  // Dereferenced so the any holds the config itself, the exact type UpdateCooldown casts to, and
  // not an optional.
  return *config;
}

}  // namespace Orvane
