#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "publisher_sdk/ads/ad_types.h"
#include "publisher_sdk/tracking/basic_game_progression_action.h"

namespace engine {
class GameObject;
}
namespace engine::vendors::firebase {
struct TokenReceivedEventArgs;
struct MessageReceivedEventArgs;
}  // namespace engine::vendors::firebase

// The SDK object and the facade reach the parts that other modules of the SDK build (the ad
// providers, Firebase and remote configuration, connectivity, feedback) through these interfaces, so start-up does not
// depend on their classes. Each module installs its part in InstallSdkModules; a part that is not
// installed is skipped (the SDK runs without it).
namespace Orvane {

class OrvaneRemoteConfigParameter;
// The parameters of a remote-configuration result; a null list means nothing was fetched.
using RemoteConfigParameters = std::vector<OrvaneRemoteConfigParameter*>;

// The Firebase manager (remote_config/).
class IFirebaseManager {
 public:
  using TokenHandler = std::function<void(const engine::vendors::firebase::TokenReceivedEventArgs*)>;
  using MessageHandler = std::function<void(const engine::vendors::firebase::MessageReceivedEventArgs*)>;

  virtual ~IFirebaseManager() = default;

  // Hooks, read and replaced by the SDK object and the facade.
  virtual std::function<void(bool)>& OnInitialized() = 0;
  virtual std::function<void(const std::string&)>& OnFirebaseInstallationTokenReceived() = 0;
  virtual std::function<void(const RemoteConfigParameters*)>& OnRemoteConfigFetched() = 0;
  virtual TokenHandler& OnFirebaseTokenReceived() = 0;
  virtual MessageHandler& OnFirebaseMessageReceived() = 0;

  virtual void InitializeFirebase(bool isRemoteConfigEnabled) = 0;
  // Empty when no token is known yet.
  virtual std::string GetFirebaseInstallationToken() = 0;
  virtual void LogLevelProgressionEvent(BasicGameProgressionAction action, const std::string& levelText) = 0;
  virtual void LogLevelCompleteEventForUA(const std::string& name) = 0;
  virtual void LogJustTrackAttributionEvent(const UserAttributionData& data) = 0;
  virtual void SetCrashlyticsExternalUserId(const std::string& userId) = 0;
  virtual void LogTestGroupIDEvent(int group) = 0;
  virtual void LogAdImpressionEventForIronsource(const engine::vendors::ironsource::ImpressionData& impression,
                                                 double revenue) = 0;
  // The SDK object's dynamic interstitial cooldown rule: replaces the active test group's
  // interstitialCooldown from the remote values and the attribution network.
  virtual void UpdateCooldown(const RemoteConfigParameters* parameters, const UserAttributionData& data) = 0;
};

// The connectivity controller (connectivity/), an OrvaneSingleton.
class IInternetConnectionController {
 public:
  virtual ~IInternetConnectionController() = default;
  virtual void CheckInternetOnInitialization() = 0;
  virtual void CheckInternetConnection() = 0;
  virtual bool IsInternetConnected() = 0;
};

// The feedback controller (feedback/), an OrvaneSingleton.
class IFeedbackController {
 public:
  virtual ~IFeedbackController() = default;
  virtual bool IsCooldownReady() = 0;
  virtual void OpenFeedbackPanel(const std::string& levelNumber) = 0;
};

// The two ad providers the SDK object registers after consent.
struct AdProviders {
  IAdProvider* ironsource = nullptr;
  IAdProvider* admob = nullptr;
};

struct SdkModules {
  // Adds an ironSource provider and then an AdMob provider to the SDK object (ads/).
  std::function<AdProviders(engine::GameObject& sdkObject)> addAdProviders;
  // The live Firebase manager; given the SDK object, one is added to it when none lives.
  std::function<IFirebaseManager*(engine::GameObject* sdkObject)> firebaseManager;
  // The controller's instance (made on demand) and its static status event (true = online).
  std::function<IInternetConnectionController*()> internetConnectionController;
  std::function<engine::CallbackList<bool>&()> onInternetConnectionStatusChanged;
  std::function<IFeedbackController*()> feedbackController;

  static SdkModules& Get();

  // Conveniences that answer null when the part is not installed.
  static IFirebaseManager* Firebase(engine::GameObject* sdkObject = nullptr);
  static IInternetConnectionController* InternetConnectionController();
  static IFeedbackController* FeedbackController();
};

// Installs the SDK modules built into this program, once, before the SDK object starts.
void InstallSdkModules();

}  // namespace Orvane
