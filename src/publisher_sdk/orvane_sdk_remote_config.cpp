/*
 * Runs once remote config data arrives: experiment keys go to the tracker first, then the
 * parameters go to the fetch callback, and last the tracker is asked for attribution data. When
 * that answer comes, the cooldown is updated before the attribution, user id and test group are
 * sent to Firebase. Without a tracker the work ends after the callback.
 */
#include <string_view>

#include "engine/core/owned_callback.h"
#include "engine/vendors/firebase/remote_config.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/tracking/orvane_just_track_manager.h"

namespace Orvane {
namespace {

constexpr const char* kRemoteConfigTag = "OrvaneSDK";

bool IsOrvaneExperimentKey(std::string_view key) {
  return key.starts_with(OrvaneSDKBehaviour::OrvaneRemoteExperimentsKeyPrefix);
}

std::string WithoutEvery(std::string text, std::string_view part) {
  // Searching resumes at the erase position because the rest of the text has moved there. With
  // part "ab", "abxab" becomes "x", while "aabb" becomes "ab", since the pair formed by the erase
  // starts before that position. The part must not be empty, or the loop would not end.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

}  // namespace

void OrvaneSDKBehaviour::HandleRemoteConfigData(const RemoteConfigParameters* parameters) {
  ProcessExperimentsName();
  OnFirebaseRemoteConfigFetched.Invoke(parameters);
  OrvaneJustTrackManager* tracker = OrvaneJustTrackManager::Instance();
  if (!tracker) return;
  // The list outlives this call only as a copy: the attribution answer comes later.
  std::optional<RemoteConfigParameters> kept;
  if (parameters) kept = *parameters;
  tracker->FetchUserAttributionData(engine::OwnedCallback(*this, [this, kept](const UserAttributionData* data) {
    // Without attribution data neither the cooldown nor the Firebase events are touched.
    if (!data) return;
    UpdateCooldown(kept ? &*kept : nullptr, *data);
    if (IFirebaseManager* firebase = SdkModules::Firebase()) {
      firebase->LogJustTrackAttributionEvent(*data);
      firebase->SetCrashlyticsExternalUserId(data->UserID);
      firebase->LogTestGroupIDEvent(ActiveTestGroupID);
    }
  }));
}

void OrvaneSDKBehaviour::ProcessExperimentsName() {
  Log(kRemoteConfigTag, "Firebase remote config experiment key processing");
  const auto& remoteConfig = engine::vendors::firebase::RemoteConfig::DefaultInstance();
  for (const std::string& key : remoteConfig.Keys()) {
    if (!IsOrvaneExperimentKey(key)) continue;
    const std::string name = WithoutEvery(key, OrvaneRemoteExperimentsKeyPrefix);
    const std::string value = remoteConfig.GetValue(key).stringValue;
    Log(kRemoteConfigTag, "Firebase remote config experiment data found: " + name + " - " + value);
    if (OrvaneJustTrackManager* tracker = OrvaneJustTrackManager::Instance())
      tracker->LogEvent(OrvaneRemoteExperimentJustTrackEventName,
                        {{ExperimentNameKey, name}, {TestGroupIdKey, value}, {SessionIdKey, GetSessionId()}},
                        std::nullopt);
  }
}

void OrvaneSDKBehaviour::UpdateCooldown(const RemoteConfigParameters* parameters, const UserAttributionData& data) {
  if (IFirebaseManager* firebase = SdkModules::Firebase()) firebase->UpdateCooldown(parameters, data);
}

}  // namespace Orvane
