/*
 * Gives the SDK a single component for Firebase, reached through IFirebaseManager or, for callers
 * that need more, through Instance(). The callbacks are handed out as references to private
 * members, so callers assign them directly; each holds one handler, and a new assignment replaces
 * the old one. They belong in place before InitializeFirebase, which starts the asynchronous work
 * that calls them. An unset callback is skipped.
 */
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/vendors/firebase/analytics.h"
#include "publisher_sdk/orvane_logger.h"
#include "publisher_sdk/remote_config/orvane_remote_config_manager.h"
#include "publisher_sdk/sdk_modules.h"

namespace Orvane {

// Starts the Firebase services (dependency check, Analytics, Messaging, Installations, crash
// reporting, Remote Config), logs the SDK's Analytics events and is the way into remote
// configuration. A component of the SDK object; a second one destroys itself.
class OrvaneFirebaseManager : public engine::Component, public IFirebaseManager {
 public:
  using Parameter = engine::vendors::firebase::Parameter;

  static constexpr int WaitingCheckIntervalsInMilliseconds = 200;
  // Counted in whole intervals, so a limit that is not a multiple of the interval is effectively
  // rounded up: 15100 would end the wait at 15200.
  static constexpr int WaitingTimeoutInMilliseconds = 15000;
  static constexpr const char* DebugTag = "OrvaneFirebaseManager";
  static constexpr const char* UserPropertySignUpMethodName = "Google";
  static constexpr const char* JustTrackTestGroupEventNamePrefix = "jt_test_group_";
  static constexpr const char* AdImpressionEventName = "ad_impression";
  static constexpr const char* AdPlatformKey = "ad_platform";
  static constexpr const char* AdSourceKey = "ad_source";
  static constexpr const char* AdUnitNameKey = "ad_unit_name";
  static constexpr const char* AdFormatKey = "ad_format";
  static constexpr const char* CurrencyKey = "currency";
  static constexpr const char* ValueKey = "value";
  static constexpr const char* IronSourcePlatformName = "ironSource";
  static constexpr const char* AppLovinPlatformName = "AppLovin";
  // A fixed label sent with the ad revenue. Nothing converts the amount, so callers have to pass
  // it in this currency.
  static constexpr const char* CurrencyValue = "USD";
  // Sent in place of an empty network, channel, campaign, ad source or ad unit name.
  static constexpr const char* UnknownValue = "Unknown";
  static constexpr const char* JustTrackAttributionEventName = "jt_attribution";
  static constexpr const char* NetworkNameKey = "network_name";
  static constexpr const char* ChannelNameKey = "channel_name";
  static constexpr const char* CampaignNameKey = "campaign_name";

  void Awake() override;
  void OnDestroy() override;

  // Null until a manager has run Awake, and again after that manager has run OnDestroy, so callers
  // have to check it.
  static OrvaneFirebaseManager* Instance() { return _instance.get(); }
  // The live manager; without one, a new one on sdkObject (none when that is null too).
  static IFirebaseManager* FindOrAdd(engine::GameObject* sdkObject);

  // Becomes true when the dependency check succeeds. Until then events and Crashlytics ids are
  // dropped and the token getter returns an empty string.
  bool IsInitialized = false;
  // Reports what was asked for in InitializeFirebase, not whether Firebase started or a fetch
  // succeeded; check IsInitialized as well.
  bool IsRemoteConfigEnabled() const { return _isRemoteConfigEnabled; }

  // IFirebaseManager
  std::function<void(bool)>& OnInitialized() override { return _onInitialized; }
  std::function<void(const std::string&)>& OnFirebaseInstallationTokenReceived() override {
    return _onFirebaseInstallationTokenReceived;
  }
  std::function<void(const RemoteConfigParameters*)>& OnRemoteConfigFetched() override { return _onRemoteConfigFetched; }
  TokenHandler& OnFirebaseTokenReceived() override { return _onFirebaseTokenReceived; }
  MessageHandler& OnFirebaseMessageReceived() override { return _onFirebaseMessageReceived; }

  void InitializeFirebase(bool isRemoteConfigEnabled) override;
  // Empty, with a logged error, while the token is pending and also after its fetch has failed;
  // the two cases look the same to the caller.
  std::string GetFirebaseInstallationToken() override;
  void LogLevelProgressionEvent(BasicGameProgressionAction action, const std::string& levelText) override;
  // The name is used as the whole event name, without parameters; an empty one logs nothing.
  void LogLevelCompleteEventForUA(const std::string& name) override;
  void LogJustTrackAttributionEvent(const UserAttributionData& data) override;
  void SetCrashlyticsExternalUserId(const std::string& userId) override;
  void LogTestGroupIDEvent(int group) override;
  void LogAdImpressionEventForIronsource(const engine::vendors::ironsource::ImpressionData& impression,
                                         double revenue) override;
  // Does nothing while there is no OrvaneSDKBehaviour, since the active test group and its
  // settings come from there.
  void UpdateCooldown(const RemoteConfigParameters* parameters, const UserAttributionData& data) override;

  // Starts a remote-configuration attempt, or waits (up to 15 s) for the test group first.
  void InitializeRemoteConfig();
  // The registered parameter of exactly that class, its GetValue().
  std::any GetRemoteConfigValue(const std::type_info& parameterType) const;
  // Dropped (logged) before Firebase is initialised; no parameters logs the plain event.
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {});
  static void Log(const std::string& message, AdLogType type = AdLogType::Debug);

  // Messaging handlers; the vendor may hand over no arguments.
  void HandleTokenReceived(const engine::vendors::firebase::TokenReceivedEventArgs* args);
  void HandleMessageReceived(const engine::vendors::firebase::MessageReceivedEventArgs* args);

  // Null until the first InitializeRemoteConfig. The component keeps ownership, so the pointer
  // must not be deleted or kept beyond the component's life.
  OrvaneRemoteConfigManager* remoteConfigManager() const { return _remoteConfigManager.get(); }

 private:
  void OnDependenciesChecked(bool available, const std::string& statusName);
  void SubscribeMessaging();
  void FetchInstallationToken();
  engine::Routine WaitForTestGroupThenInitialize();
  // Can be called when nothing is subscribed, for example after a failed dependency check.
  void StopListening();

  static inline engine::Ref<OrvaneFirebaseManager> _instance;

  std::function<void(bool)> _onInitialized;
  TokenHandler _onFirebaseTokenReceived;
  MessageHandler _onFirebaseMessageReceived;
  std::function<void(const RemoteConfigParameters*)> _onRemoteConfigFetched;
  std::function<void(const std::string&)> _onFirebaseInstallationTokenReceived;
  std::string _firebaseInstallationToken;
  // Set by the first test group event and not cleared afterwards, so later attempts start without
  // waiting.
  bool _isJustTrackTestGroupIDAssigned = false;
  bool _isRemoteConfigEnabled = false;
  // Created by the first attempt and reused by later ones, so its check for a running fetch covers
  // them all.
  std::unique_ptr<OrvaneRemoteConfigManager> _remoteConfigManager;

  // In all three ids zero means that there is no subscription.
  uint64_t testGroupSubscription_ = 0;
  uint64_t tokenSubscription_ = 0;
  uint64_t messageSubscription_ = 0;
};

}  // namespace Orvane
