/*
 * Turns the remote text for the no-internet test groups into a typed record and keeps the last
 * usable text in the settings store. Both directions use the same parser: SetValue parses only to
 * check the text before it is saved, and Current parses the stored text again on each call, so no
 * parsed copy is held that could go stale.
 */
#include "publisher_sdk/remote_config/no_internet_config.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/storage/settings_store.h"
#include "engine/platform/log.h"
#include "publisher_sdk/remote_config/json_members.h"

namespace Orvane {
std::optional<NoInternetData> NoInternetData::Parse(const std::string& text, std::string* error) {
  const auto fail = [error](std::string reason) -> std::optional<NoInternetData> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  std::string reason;
  const std::optional<nlohmann::json> parsed = engine::ParseOutsideJson(text, &reason, kRemoteValueLimits);
  if (!parsed) return fail("refused: " + reason);
  const nlohmann::json& json = *parsed;
  if (!json.is_object()) return fail("not a JSON object");
  NoInternetData data;
  const nlohmann::json* groups = FindMemberIgnoringCase(json, "ActiveTargetGroups");
  if (!groups || groups->is_null()) return data;
  if (!groups->is_array()) return fail("ActiveTargetGroups is not a list");
  for (const nlohmann::json& group : *groups) {
    // One bad entry refuses the whole text instead of being skipped. A list such as [2, 2.0] fails
    // here, because 2.0 is parsed as a floating-point number.
    if (!group.is_number_integer()) return fail("ActiveTargetGroups holds " + group.dump() + ", not a whole number");
    // A double holds every int exactly, so the cast below loses nothing. Without the bounds,
    // casting a value such as 3000000000 to int would be undefined.
    const std::optional<double> id = NumberWithin(group, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!id) return fail("ActiveTargetGroups holds " + group.dump() + ", outside the range of test group ids");
    data.ActiveTargetGroups.push_back(static_cast<int>(*id));
  }
  return data;
}

std::string NoInternetData::ToString() const { return nlohmann::json{{"ActiveTargetGroups", ActiveTargetGroups}}.dump(); }

NoInternetData NoInternetConfig::Current() {
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  if (!store.HasKey(kKey)) return NoInternetData();
  const std::string stored = store.GetString(kKey, "");
  std::string error;
  if (std::optional<NoInternetData> data = NoInternetData::Parse(stored, &error)) return *data;
  engine::Log::Warn("OrvaneSDK: stored " + std::string(kKey) + " is not usable (" + error + "); using the default");
  return NoInternetData();
}

std::any NoInternetConfig::GetValue() const { return Current(); }

void NoInternetConfig::SetValue(const std::string& value) {
  std::string error;
  if (!NoInternetData::Parse(value, &error)) {
    engine::Log::Warn("OrvaneSDK: remote " + std::string(kKey) + " is not usable (" + error + "); keeping the stored value");
    return;
  }
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  // The text is stored as it came, not rebuilt from the record, so members that the parser ignores
  // are kept as well.
  store.SetString(kKey, value);
  store.Save();
}

}  // namespace Orvane
