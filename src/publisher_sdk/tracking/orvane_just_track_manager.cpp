/*
 * Runs the attribution SDK behind a single component and passes its answers on through callbacks.
 * Awake claims the instance and subscribes to application pauses; Initialize, given a token,
 * creates the level tracker and the vendor's object. The fetch methods answer failures with a
 * fallback, group 1 or null data, so callers can carry on. Pauses are handed to the tracker, which
 * keeps background time out of a level's duration.
 */
#include "publisher_sdk/tracking/orvane_just_track_manager.h"

#include <exception>

#include "engine/core/owned_callback.h"
#include "engine/platform/application_pause.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/vendors/justtrack/just_track_sdk.h"
#include "engine/vendors/justtrack/just_track_settings.h"
#include "publisher_sdk/settings.h"

namespace Orvane {

namespace jt = engine::vendors::justtrack;

void OrvaneJustTrackManager::Log(const std::string& message, AdLogType type) {
  OrvaneLogger::Log(DebugTag, message, type);
}

void OrvaneJustTrackManager::Awake() {
  if (_instance && _instance.get() != this) {
    // Only this component goes: it sits on the SDK object, which must stay.
    engine::Destroy(this);
    return;
  }
  // The subscription follows the duplicate check, so a surplus component never reacts to pauses.
  _instance = this;
  engine::ApplicationPause::Current().changed.Add(*this, [this](bool paused) { OnApplicationPause(paused); });
}

void OrvaneJustTrackManager::OnDestroy() {
  // A duplicate dismissed by Awake also arrives here and must not tear anything down.
  if (_instance.get() != this) return;
  // The vendor's behaviour lives on a separate object that survives scene loads, so it would not
  // go away with this component.
  if (_justTrackSDKBehaviourInstance) engine::Destroy(&_justTrackSDKBehaviourInstance->gameObject());
}

bool OrvaneJustTrackManager::IsJustTrackTokenValid() const { return !Settings::Instance().justTrackAndroidToken.empty(); }

void OrvaneJustTrackManager::Initialize() {
  // Without a token, the tracker and the vendor's behaviour both stay null. OnApplicationPause and
  // FetchUserAttributionData test for that.
  if (!IsJustTrackTokenValid()) {
    engine::Log::Warn("JustTrack token is invalid. SDK will not be initialized.");
    return;
  }
  _levelDurationTracker = std::make_unique<LevelDurationTracker>();
  engine::GameObject* sdkObject = engine::GameObject::Create("JustTrack");
  engine::DontDestroyOnLoad(sdkObject);
  _justTrackSDKBehaviourInstance = sdkObject->AddComponent<jt::JustTrackSDKBehaviour>();
}

void OrvaneJustTrackManager::FetchTestGroupID(std::function<void(int)> callback) {
  // The caller hears the group even when this manager has gone meanwhile.
  auto answer = [remember = engine::OwnedCallback(*this, [this](int group) { ActiveTestGroupID = group; }),
                 callback](int group) mutable {
    // The group is stored first, so a callback that reads ActiveTestGroupID from a living manager
    // already sees the new value.
    remember(group);
    if (callback) callback(group);
  };
  // A reply without an id counts as group 1, while a reply of 2 is passed on as 2.
  jt::JustTrackSDK::GetTestGroupId([answer](std::optional<int> id) mutable { answer(id.value_or(1)); },
                                   [answer](const std::string& error) mutable {
                                     // An empty error text is not logged, but the caller still
                                     // gets group 1.
                                     if (!error.empty()) Log("Failed to fetch test group index: " + error, AdLogType::Error);
                                     answer(1);
                                   });
}

void OrvaneJustTrackManager::SetJustTrackIronSourceSettings(const OrvaneJusttrackTestGroupSettings&) {
  const std::string& appKey = Settings::Instance().ironsourceSettings.AppIdAndroid;
  // An empty id is not copied, so a key already in the attribution SDK's settings is kept.
  if (!appKey.empty()) jt::JustTrackSettings::Instance().androidIronSourceSettings.appKey = appKey;
}

void OrvaneJustTrackManager::FetchUserAttributionData(std::function<void(const UserAttributionData*)> callback) {
  Log("Fetching JT user attribution data...");
  // One failure path serves a missing behaviour, an error from the service and an exception; each
  // ends in a null answer.
  auto fail = [callback](const std::string& message) {
    Log("Failed to fetche JT user attribution data: " + message, AdLogType::Error);
    if (callback) callback(nullptr);
  };
  jt::JustTrackSDKBehaviour* sdk = _justTrackSDKBehaviourInstance.get();
  if (!sdk) {
    fail("the attribution SDK is not initialized");
    return;
  }
  auto succeed = [callback](const jt::AttributionResponse& response) {
    Log("Fetched JT user attrobition data");
    // The record is local to this handler, so the pointer given to the callback is good only
    // during the call; a caller that needs the data later must copy it.
    UserAttributionData data;
    data.UserID = response.userId;
    // Names the service left out become empty strings, which the logging loop below skips.
    data.NetworkName = response.partnerName.value_or("");
    data.ChannelName = response.channelName.value_or("");
    data.CampaignName = response.campaignName.value_or("");
    data.SourceBundleID = response.sourceBundleId;
    data.CreatedAt = response.createdAt;
    const std::pair<const char*, const std::string*> fields[] = {{"JustTrack UA user ID: ", &data.UserID},
                                                                 {"JustTrack UA network name: ", &data.NetworkName},
                                                                 {"JustTrack UA channel name: ", &data.ChannelName},
                                                                 {"JustTrack UA campaign name: ", &data.CampaignName},
                                                                 {"JustTrack UA source bundle name: ", &data.SourceBundleID}};
    for (const auto& [label, value] : fields)
      if (!value->empty()) Log(label + *value);
    if (callback) callback(&data);
  };
  try {
    // A throw from the request is turned into the same null answer, so it does not escape to the
    // caller.
    sdk->GetAttribution(succeed, fail);
  } catch (const std::exception& e) {
    fail(e.what());
  }
}

void OrvaneJustTrackManager::LogEvent(const std::string& name, const TrackingDimensions& dimensions,
                                      std::optional<double> durationMs) {
  jt::AppEvent event(name);
  // A pair with an empty key or an empty value is dropped, and the event is still published with
  // the rest.
  for (const auto& [key, value] : dimensions)
    if (!key.empty() && !value.empty()) event.AddDimension(key, value);
  if (durationMs) event.SetValue(*durationMs, jt::Unit::Milliseconds);
  jt::JustTrackSDK::PublishEvent(event);
}

void OrvaneJustTrackManager::OnApplicationPause(bool paused) {
  // There is no tracker until Initialize has found a token, yet pauses are delivered from Awake
  // on.
  if (!_levelDurationTracker) return;
  if (paused) _levelDurationTracker->Pause();
  else _levelDurationTracker->Resume();
}

}  // namespace Orvane
