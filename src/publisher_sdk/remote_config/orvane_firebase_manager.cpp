/*
 * Brings Firebase up in stages and passes the results to the callbacks that were set on the
 * manager. InitializeFirebase starts the dependency check; once that succeeds,
 * OnDependenciesChecked configures Analytics, reports success, subscribes to messaging, asks for
 * the installation token and then starts remote configuration or reports null for it. Remote
 * configuration also needs the test group, whose arrival is a separate event recorded in
 * _isJustTrackTestGroupIDAssigned. The methods that log Analytics events go through LogEvent,
 * which drops them until IsInitialized is set.
 */
#include "publisher_sdk/remote_config/orvane_firebase_manager.h"

#include <utility>

#include "engine/core/owned_callback.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/vendors/firebase/crashlytics.h"
#include "engine/vendors/firebase/firebase_app.h"
#include "engine/vendors/firebase/installations.h"
#include "engine/vendors/firebase/messaging.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/remote_config/dynamic_cooldown.h"
#include "publisher_sdk/remote_config/multi_interstitial_cooldown_config.h"
#include "publisher_sdk/remote_config/orvane_remote_config_parameter.h"

namespace Orvane {
namespace {

namespace fb = engine::vendors::firebase;
constexpr double kSessionTimeoutSeconds = 30 * 60;

// The result refers to the argument or to a static string, never to a temporary, so it stays valid
// as long as the argument does.
const std::string& OrUnknown(const std::string& value) {
  static const std::string unknown = OrvaneFirebaseManager::UnknownValue;
  return value.empty() ? unknown : value;
}

}  // namespace

void OrvaneFirebaseManager::Log(const std::string& message, AdLogType type) { OrvaneLogger::Log(DebugTag, message, type); }

void OrvaneFirebaseManager::Awake() {
  if (_instance && _instance.get() != this) {
    engine::Log::Warn("OrvaneFirebaseManager: a second instance was added to " + gameObject().name() + "; destroying it");
    engine::Destroy(this);
    return;
  }
  _instance = this;
}

void OrvaneFirebaseManager::OnDestroy() {
  StopListening();
  // Only the registered instance clears the reference; a duplicate that is being destroyed must
  // leave the live manager in place.
  if (_instance.get() == this) _instance = {};
}

IFirebaseManager* OrvaneFirebaseManager::FindOrAdd(engine::GameObject* sdkObject) {
  if (OrvaneFirebaseManager* live = Instance()) return live;
  return sdkObject ? sdkObject->AddComponent<OrvaneFirebaseManager>() : nullptr;
}

void OrvaneFirebaseManager::StopListening() {
  // Without a runtime there is no messaging service to look up, so the ids are left as they are.
  if (!engine::Runtime::Exists()) return;
  if (auto* messaging = engine::Runtime::Current().FindService<fb::Messaging>()) {
    // The id is set to zero as it is handed over, so a second call finds zero and does not
    // unsubscribe twice.
    if (tokenSubscription_) messaging->UnsubscribeTokenReceived(std::exchange(tokenSubscription_, 0));
    if (messageSubscription_) messaging->UnsubscribeMessageReceived(std::exchange(messageSubscription_, 0));
  }
}

void OrvaneFirebaseManager::InitializeFirebase(bool isRemoteConfigEnabled) {
  _isRemoteConfigEnabled = isRemoteConfigEnabled;
  // Subscribed before the dependency check starts, so a group reported while Firebase is still
  // coming up is not missed. Only the arrival matters here: the group number is ignored, and the
  // first event ends the subscription.
  testGroupSubscription_ = OrvaneSDKBehaviour::OnTestGroupFound.Add(*this, [this](int) {
    _isJustTrackTestGroupIDAssigned = true;
    OrvaneSDKBehaviour::OnTestGroupFound.Remove(std::exchange(testGroupSubscription_, 0));
  });
  Log("Initializing Firebase ...");
  fb::App::Instance().CheckAndFixDependenciesAsync(engine::OwnedCallback(*this, [this](fb::DependencyStatus status) {
    OnDependenciesChecked(status == fb::DependencyStatus::Available, fb::DependencyStatusName(status));
  }));
}

void OrvaneFirebaseManager::OnDependenciesChecked(bool available, const std::string& statusName) {
  if (!available) {
    Log("Firebase failed to initialize: " + statusName, AdLogType::Error);
    if (_onInitialized) _onInitialized(false);
    return;
  }
  fb::Analytics& analytics = fb::Analytics::Instance();
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.SetUserProperty("sign_up_method", UserPropertySignUpMethodName);
  analytics.SetSessionTimeoutDuration(kSessionTimeoutSeconds);

  Log("Firebase Initialized");
  // Set before the callback runs, so a listener that logs an event from inside it is not turned
  // away by LogEvent.
  IsInitialized = true;
  if (_onInitialized) _onInitialized(true);

  // These start after the success callback, so messaging and token handlers that a listener sets
  // during that callback are in place for the first results.
  SubscribeMessaging();
  FetchInstallationToken();

  if (_isRemoteConfigEnabled) {
    Log("Initializing Remote Config ...");
    InitializeRemoteConfig();
  } else {
    Log("Remote Config is disabled");
    // Null ends the wait of a listener that expects a remote configuration result, just as a
    // failed attempt does.
    if (_onRemoteConfigFetched) _onRemoteConfigFetched(nullptr);
  }
}

void OrvaneFirebaseManager::SubscribeMessaging() {
  fb::Messaging& messaging = fb::Messaging::Instance();
  tokenSubscription_ = messaging.SubscribeTokenReceived(
      engine::OwnedCallback(*this, [this](const fb::TokenReceivedEventArgs* args) { HandleTokenReceived(args); }));
  messageSubscription_ = messaging.SubscribeMessageReceived(
      engine::OwnedCallback(*this, [this](const fb::MessageReceivedEventArgs* args) { HandleMessageReceived(args); }));
}

void OrvaneFirebaseManager::HandleTokenReceived(const fb::TokenReceivedEventArgs* args) {
  if (!args) {
    Log("Firebase Messaging: Token Received is Null ", AdLogType::Warn);
    return;
  }
  // An empty token counts as no token: it is logged and the callback is not called, so a listener
  // can rely on a non-empty one.
  if (args->token.empty()) {
    Log("Firebase Messaging: Token ID is Null or Empty", AdLogType::Warn);
    return;
  }
  Log("Firebase Messaging: Token Received");
  if (_onFirebaseTokenReceived) _onFirebaseTokenReceived(args);
}

void OrvaneFirebaseManager::HandleMessageReceived(const fb::MessageReceivedEventArgs* args) {
  if (!args) {
    Log("Firebase Messaging: Message Received is Null ", AdLogType::Warn);
    return;
  }
  Log("Firebase Messaging: Message Received");
  if (_onFirebaseMessageReceived) _onFirebaseMessageReceived(args);
}

void OrvaneFirebaseManager::FetchInstallationToken() {
  // The true asks for a newly issued token instead of the cached one. On failure nothing is stored
  // and the callback stays silent, so a listener hears only of success.
  fb::Installations::Instance().GetTokenAsync(
      true, engine::OwnedCallback(*this, [this](const fb::TaskResult<std::string>& result) {
        if (result.faulted()) {
          Log("Failed to get installation Token: " + result.error, AdLogType::Error);
          return;
        }
        // Stored before the callback, so a listener that calls GetFirebaseInstallationToken
        // already gets this value.
        _firebaseInstallationToken = result.value;
        Log("Firebase installation token received");
        if (_onFirebaseInstallationTokenReceived) _onFirebaseInstallationTokenReceived(result.value);
      }));
}

std::string OrvaneFirebaseManager::GetFirebaseInstallationToken() {
  if (!IsInitialized || _firebaseInstallationToken.empty()) {
    Log("No installation Token yet, please try later or listen to the OnFirebaseInstallationTokenReceived event",
        AdLogType::Error);
    return {};
  }
  return _firebaseInstallationToken;
}

void OrvaneFirebaseManager::InitializeRemoteConfig() {
  if (!_remoteConfigManager) {
    _remoteConfigManager = std::make_unique<OrvaneRemoteConfigManager>();
    // The callback is copied once, when the manager is created. It has to be set before the first
    // attempt, as a handler assigned later does not reach the manager.
    _remoteConfigManager->OnRemoteConfigFetched = _onRemoteConfigFetched;
  }
  if (_isJustTrackTestGroupIDAssigned) {
    _remoteConfigManager->Initialize();
    return;
  }
  Log("Waiting for JustTrack Test Group ID...");
  // Another call during the wait starts a second wait. When both see the group, the manager's own
  // check turns away an Initialize that comes while an attempt is running.
  StartRoutine(WaitForTestGroupThenInitialize());
}

engine::Routine OrvaneFirebaseManager::WaitForTestGroupThenInitialize() {
  // The flag is checked at 0, 200, 400 ms and so on up to 15000, which makes 76 checks with 75
  // pauses between them. The flag is tested before the limit, so a group present at the last check
  // still counts. The variable adds up the nominal pauses, not measured time.
  for (int waited = 0;; waited += WaitingCheckIntervalsInMilliseconds) {
    if (_isJustTrackTestGroupIDAssigned) {
      Log("Got JustTrack Test Group ID. Retrying to Initialize Remote Config ...");
      _remoteConfigManager->Initialize();
      co_return;
    }
    if (waited >= WaitingTimeoutInMilliseconds) {
      Log("Remote Config: Initialization Timed Out", AdLogType::Error);
      // The remote configuration manager has not been started on this path and so cannot report
      // the end itself; the listener gets its null from here.
      if (_onRemoteConfigFetched) _onRemoteConfigFetched(nullptr);
      co_return;
    }
    // Dividing by 1000.0 gives 0.2 seconds; integer division would give 0 and use up the limit
    // without really waiting.
    co_await engine::WaitForSecondsRealtime(WaitingCheckIntervalsInMilliseconds / 1000.0);
  }
}

std::any OrvaneFirebaseManager::GetRemoteConfigValue(const std::type_info& parameterType) const {
  return GetRegisteredParameterValue(parameterType);
}

void OrvaneFirebaseManager::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  if (!IsInitialized) {
    Log("Firebase is not initialized yet to log events: " + name, AdLogType::Error);
    return;
  }
  Log("Firebase event logging for: " + name);
  if (parameters.empty())
    fb::Analytics::Instance().LogEvent(name);
  else
    fb::Analytics::Instance().LogEvent(name, parameters);
}

void OrvaneFirebaseManager::LogLevelProgressionEvent(BasicGameProgressionAction action, const std::string& levelText) {
  const bool start = action == BasicGameProgressionAction::Start;
  // Start gives level_start with an empty success value, Complete gives level_end with "true", and
  // any other action gives level_end with "false".
  const char* success = start ? "" : action == BasicGameProgressionAction::Complete ? "true" : "false";
  LogEvent(start ? "level_start" : "level_end", {Parameter("level_name", levelText), Parameter("success", success)});
}

void OrvaneFirebaseManager::LogLevelCompleteEventForUA(const std::string& name) {
  if (!name.empty()) LogEvent(name);
}

void OrvaneFirebaseManager::LogTestGroupIDEvent(int group) {
  // Before the group event has arrived the call is dropped without a log line. Afterwards group 3
  // is logged as jt_test_group_3, with the number in the event name and no parameters.
  if (_isJustTrackTestGroupIDAssigned) LogEvent(JustTrackTestGroupEventNamePrefix + std::to_string(group));
}

void OrvaneFirebaseManager::LogJustTrackAttributionEvent(const UserAttributionData& data) {
  Log("Sending JT UA data to Firebase");
  LogEvent(JustTrackAttributionEventName, {Parameter(NetworkNameKey, OrUnknown(data.NetworkName)),
                                           Parameter(ChannelNameKey, OrUnknown(data.ChannelName)),
                                           Parameter(CampaignNameKey, OrUnknown(data.CampaignName))});
}

void OrvaneFirebaseManager::SetCrashlyticsExternalUserId(const std::string& userId) {
  // An id that comes too early is not kept for later, so the caller has to set it again once
  // Firebase is initialised.
  if (!IsInitialized || userId.empty()) return;
  Log("Setting JT user id for Crashlytics");
  fb::Crashlytics::Instance().SetUserId(userId);
}

void OrvaneFirebaseManager::LogAdImpressionEventForIronsource(const engine::vendors::ironsource::ImpressionData& impression,
                                                              double revenue) {
  // Only the ad source and the ad unit name fall back to the unknown value; the ad format is sent
  // as it comes, even when empty.
  LogEvent(AdImpressionEventName, {Parameter(AdPlatformKey, IronSourcePlatformName),
                                   Parameter(AdSourceKey, OrUnknown(impression.adNetwork)),
                                   Parameter(AdUnitNameKey, OrUnknown(impression.instanceName)),
                                   Parameter(AdFormatKey, impression.adUnit), Parameter(CurrencyKey, CurrencyValue),
                                   Parameter(ValueKey, revenue)});
}

void OrvaneFirebaseManager::UpdateCooldown(const RemoteConfigParameters* parameters, const UserAttributionData& data) {
  OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance();
  if (!sdk) return;
  // The cooldown configuration is passed as a function, so it is looked up only when
  // DynamicCooldown asks for it and then reflects the value stored at that moment.
  DynamicCooldown::UpdateCooldown(parameters, data, sdk->ActiveTestGroupID, sdk->ActiveTestGroupSettings(), [this] {
    return GetRemoteConfigValue(typeid(MultiInterstitialCooldownConfig));
  });
}

}  // namespace Orvane
