/*
 * Reads the cooldown config from JSON text and writes it back. Parse checks the document as a
 * whole and hands each array entry to ParseInfo, which fills the slot of the same index. A member
 * of the wrong type fails the whole parse, while a number outside the range is only logged and
 * left out. Both ToString methods share InfoJson, so an entry looks the same alone or inside the
 * list.
 */
#include "publisher_sdk/remote_config/dynamic_cooldown_config.h"

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"

#include "publisher_sdk/remote_config/json_members.h"

namespace Orvane {
namespace {

using ordered_json = nlohmann::ordered_json;

ordered_json InfoJson(const CooldownInfo& info) {
  // The ordered type keeps members in the order they are added, so the text has a stable layout.
  ordered_json out = ordered_json::object();
  out["InterstitialCoolDown"] = info.InterstitialCoolDown;
  if (info.NetworkCooldowns) {
    out["NetworkCooldowns"] = ordered_json::object();
    for (const auto& [name, seconds] : *info.NetworkCooldowns) out["NetworkCooldowns"][name] = seconds;
  } else {
    out["NetworkCooldowns"] = nullptr;
  }
  return out;
}

// A value outside the range is dropped on its own: the others of the document still count.
void Refuse(const std::string& key, const nlohmann::json& value) {
  engine::Log::Warn("OrvaneSDK: remote MultiInterstitialCooldownConfig: " + key + " is " + value.dump() +
                    ", outside 0 to " + std::to_string(int(CooldownInfo::kMaxSeconds)) + " seconds; refused");
}

// False with the reason when a member does not fit.
bool ParseInfo(const nlohmann::json& json, size_t index, std::optional<CooldownInfo>& out, std::string& error) {
  const std::string where = "TargetGroupInfos[" + std::to_string(index) + "]";
  // Success with the slot left empty: null is a permitted entry, not an error.
  if (json.is_null()) return true;
  if (!json.is_object()) {
    error = where + " is not an object";
    return false;
  }
  float general = 0;  // not a valid cooldown: the local value stays
  if (const nlohmann::json* value = FindMemberIgnoringCase(json, "InterstitialCoolDown"); value && !value->is_null()) {
    if (!value->is_number()) {
      error = where + ".InterstitialCoolDown is not a number";
      return false;
    }
    // For example, 90000 is above 86400, so it is refused and general stays 0, which
    // IsValidGeneralCooldown rejects.
    if (std::optional<double> seconds = NumberWithin(*value, 0, CooldownInfo::kMaxSeconds))
      general = static_cast<float>(*seconds);
    else
      Refuse(where + ".InterstitialCoolDown", *value);
  }
  std::optional<std::map<std::string, int>> networks;
  if (const nlohmann::json* value = FindMemberIgnoringCase(json, "NetworkCooldowns"); value && !value->is_null()) {
    if (!value->is_object()) {
      error = where + ".NetworkCooldowns is not an object";
      return false;
    }
    // An empty object gives an empty map, whereas a missing or null member leaves no map at all;
    // InfoJson writes these as {} and null.
    networks.emplace();
    for (const auto& [name, seconds] : value->items()) {
      // The JSON type decides, not the value: 30 is accepted, but 30.0 is held as floating point
      // and fails the parse.
      if (!seconds.is_number_integer()) {
        error = where + ".NetworkCooldowns." + name + " is not a whole number";
        return false;
      }
      if (std::optional<double> within = NumberWithin(seconds, 0, CooldownInfo::kMaxSeconds))
        (*networks)[name] = static_cast<int>(*within);
      else
        Refuse(where + ".NetworkCooldowns." + name, seconds);
    }
  }
  out.emplace(general, std::move(networks));
  return true;
}

}  // namespace

bool CooldownInfo::IsValidNetworkCooldown(const std::string& networkName) const {
  if (!NetworkCooldowns) return false;
  auto it = NetworkCooldowns->find(networkName);
  return it != NetworkCooldowns->end() && it->second > 1;
}

std::string CooldownInfo::ToString() const { return InfoJson(*this).dump(); }

std::optional<DynamicCooldownConfig> DynamicCooldownConfig::Parse(const std::string& text, std::string* error) {
  // Stores the reason only if the caller passed a place for it, and returns the empty result so
  // each check can end in one statement.
  const auto fail = [error](std::string reason) -> std::optional<DynamicCooldownConfig> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  if (text.empty()) return fail("the text is empty");
  std::string reason;
  const std::optional<nlohmann::json> parsed = engine::ParseOutsideJson(text, &reason, kRemoteValueLimits);
  if (!parsed) return fail("the text is refused: " + reason);
  const nlohmann::json& json = *parsed;
  if (!json.is_object()) return fail("the text is not a JSON object");
  DynamicCooldownConfig config;
  const nlohmann::json* infos = FindMemberIgnoringCase(json, "TargetGroupInfos");
  // A missing member keeps the default list of three empty slots, unlike an explicit null, which
  // removes the list.
  if (!infos) return config;
  if (infos->is_null()) {
    config.TargetGroupInfos.reset();
    return config;
  }
  if (!infos->is_array()) return fail("TargetGroupInfos is not an array");
  // All slots are created empty up front, so null entries keep their place and later entries keep
  // their test group number.
  config.TargetGroupInfos.emplace(infos->size());
  for (size_t i = 0; i < infos->size(); ++i)
    if (!ParseInfo((*infos)[i], i, (*config.TargetGroupInfos)[i], reason)) return fail(reason);
  return config;
}

std::string DynamicCooldownConfig::ToString() const {
  ordered_json out = ordered_json::object();
  if (!TargetGroupInfos) {
    out["TargetGroupInfos"] = nullptr;
    return out.dump();
  }
  out["TargetGroupInfos"] = ordered_json::array();
  // Empty slots are written as null rather than skipped, which preserves the positions when the
  // text is parsed again.
  for (const auto& info : *TargetGroupInfos) out["TargetGroupInfos"].push_back(info ? InfoJson(*info) : ordered_json());
  return out.dump();
}

}  // namespace Orvane
