#pragma once

#include <any>
#include <functional>
#include <string>

#include "publisher_sdk/ads/ad_types.h"
#include "publisher_sdk/sdk_modules.h"

namespace Orvane {

struct CooldownInfo;
struct OrvaneJusttrackTestGroupSettings;

// The SDK object's dynamic interstitial cooldown: once attribution data is known, the active
// test group's interstitialCooldown follows the remote "MultiInterstitialCooldownConfig", by
// attribution network first, then the group's general value. Remote values of 1 s or less, a
// missing group entry and an unknown network leave the local value in place.
class DynamicCooldown {
 public:
  // readConfig yields the remote value (a DynamicCooldownConfig, or empty).
  static void UpdateCooldown(const RemoteConfigParameters* parameters, const UserAttributionData& data,
                             int activeTestGroupID, OrvaneJusttrackTestGroupSettings& activeSettings,
                             const std::function<std::any()>& readConfig);
  // networkName is already lower case; info may be null.
  static float GetCooldownValue(const std::string& networkName, const CooldownInfo* info, float localCooldown);
};

}  // namespace Orvane
