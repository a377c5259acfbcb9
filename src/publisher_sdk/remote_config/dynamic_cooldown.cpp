/*
 * Replaces the active test group's interstitial cooldown with a remote one when a usable value
 * exists. UpdateCooldown reads the config and picks the group's entry, then GetCooldownValue
 * chooses between the network value, the general value and the local one. Each early return leaves
 * the settings unchanged.
 */
#include "publisher_sdk/remote_config/dynamic_cooldown.h"

#include <algorithm>
#include <cctype>

#include "publisher_sdk/orvane_logger.h"
#include "publisher_sdk/remote_config/dynamic_cooldown_config.h"
#include "publisher_sdk/settings.h"

namespace Orvane {
namespace {

constexpr const char* kCooldownTag = "OrvaneSDK";

std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

std::string Seconds(float value) {
  std::string text = std::to_string(value);
  // Trailing zeros go first, then a bare point: 30 prints as "30.000000", shrinks to "30." and
  // ends as "30", while 2.5 ends as "2.5". The point keeps the zero of 30 from being stripped.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text;
}

}  // namespace

void DynamicCooldown::UpdateCooldown(const RemoteConfigParameters* parameters, const UserAttributionData& data,
                                     int activeTestGroupID, OrvaneJusttrackTestGroupSettings& activeSettings,
                                     const std::function<std::any()>& readConfig) {
  if (!parameters) return;
  // Lowered because the lookup in NetworkCooldowns is exact.
  const std::string network = Lower(data.NetworkName);
  OrvaneLogger::Log(kCooldownTag, "Dynamic cooldown updating from remote");
  const std::any value = readConfig ? readConfig() : std::any();
  // The pointer form of any_cast gives null for an empty value or another type instead of
  // throwing.
  const DynamicCooldownConfig* config = std::any_cast<DynamicCooldownConfig>(&value);
  if (!config) return;
  // Groups are numbered from 1; an id outside the list leaves the local value.
  const size_t count = config->TargetGroupInfos ? config->TargetGroupInfos->size() : 0;
  // The test below 1 comes first: an id of 0 would pass the size comparison and then index before
  // the first entry.
  if (activeTestGroupID < 1 || size_t(activeTestGroupID) > count) {
    OrvaneLogger::Log(kCooldownTag, "Dynamic cooldown has no remote entry for TG: " + std::to_string(activeTestGroupID) +
                                "; keeping the local value");
    return;
  }
  const std::optional<CooldownInfo>& info = (*config->TargetGroupInfos)[size_t(activeTestGroupID - 1)];
  OrvaneLogger::Log(kCooldownTag, "Dynamic cooldown fetched from remote for TG: " + std::to_string(activeTestGroupID) + " -> " +
                              (info ? info->ToString() : ""));
  // The current setting is both the fallback and the target, so a later call falls back to
  // whatever an earlier one stored.
  activeSettings.interstitialCooldown =
      GetCooldownValue(network, info ? &*info : nullptr, activeSettings.interstitialCooldown);
}

float DynamicCooldown::GetCooldownValue(const std::string& networkName, const CooldownInfo* info, float localCooldown) {
  OrvaneLogger::Log(kCooldownTag, "Dynamic cooldown calculating based on attribution network: ");
  if (!info || networkName.empty()) return localCooldown;
  // With a general value of 30 and a network value of 45, the result is 45. A network value of 1
  // or less falls through to the general one.
  if (info->IsValidNetworkCooldown(networkName)) {
    const int seconds = info->NetworkCooldowns->at(networkName);
    OrvaneLogger::Log(kCooldownTag, "Dynamic cooldown using network based value: " + networkName + " : " + std::to_string(seconds));
    return float(seconds);
  }
  if (info->IsValidGeneralCooldown()) {
    OrvaneLogger::Log("orvaneSDK", "Dynamic cooldown using general value: " + Seconds(info->InterstitialCoolDown));
    return info->InterstitialCoolDown;
  }
  OrvaneLogger::Log(kCooldownTag, "Dynamic cooldown using local value: " + Seconds(localCooldown));
  return localCooldown;
}

}  // namespace Orvane
