#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orvane {

// The interstitial cooldown of one test group: a general value and one per attribution network.
struct CooldownInfo {
  CooldownInfo(float interstitialCoolDown, std::optional<std::map<std::string, int>> networkCooldowns)
      : InterstitialCoolDown(interstitialCoolDown), NetworkCooldowns(std::move(networkCooldowns)) {}

  // Remote values above a day, or not finite, are refused on reading.
  static constexpr double kMaxSeconds = 24 * 60 * 60;

  float InterstitialCoolDown;
  // Attribution network name (lower case) -> seconds; absent when the remote text has none.
  std::optional<std::map<std::string, int>> NetworkCooldowns;

  // Remote values of 1 s or less are never taken.
  bool IsValidGeneralCooldown() const { return InterstitialCoolDown > 1; }
  // The key must match exactly.
  bool IsValidNetworkCooldown(const std::string& networkName) const;

  std::string ToString() const;  // its JSON
};

// The remote value of "MultiInterstitialCooldownConfig": entry i is test group i + 1. A slot
// holds nothing when the remote text has null there.
struct DynamicCooldownConfig {
  std::optional<std::vector<std::optional<CooldownInfo>>> TargetGroupInfos =
      std::vector<std::optional<CooldownInfo>>(3);

  // Member names match without regard to case. Nothing (with the reason in *error) for empty
  // text, text that is not a JSON object or members of the wrong type.
  static std::optional<DynamicCooldownConfig> Parse(const std::string& text, std::string* error = nullptr);
  std::string ToString() const;  // its JSON
};

}  // namespace Orvane
