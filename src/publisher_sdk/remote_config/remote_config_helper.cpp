/*
 * Remembers whether an attempt has brought values and lets new ones start only until then. Awake
 * subscribes the single helper to the SDK's fetch event, whose handler sets the static flag that
 * InitializeRemoteConfig reads before it passes the request to the Firebase manager.
 */
#include "publisher_sdk/remote_config/remote_config_helper.h"

#include <utility>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/remote_config/orvane_firebase_manager.h"

namespace Orvane {

void RemoteConfigHelper::Awake() {
  if (_instance && _instance.get() != this) {
    engine::Log::Warn("RemoteConfigHelper: another instance exists; destroying " + gameObject().name());
    // The whole game object goes, not just this component, and the early return keeps the
    // duplicate from subscribing.
    engine::Destroy(&gameObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(&gameObject());
  OrvaneSDKBehaviour::OnFirebaseRemoteConfigFetched.Add(
      *this, [this](const RemoteConfigParameters* parameters) { OnRemoteConfigFetched(parameters); });
}

void RemoteConfigHelper::OnDestroy() {
  if (_instance.get() == this) _instance = {};
}

void RemoteConfigHelper::OnRemoteConfigFetched(const RemoteConfigParameters* parameters) {
  // A null or empty result leaves the flag alone, so a later failure does not undo an earlier
  // success.
  if (parameters && !parameters->empty()) IsRemoteSuccessfullyFetched = true;
}

void RemoteConfigHelper::InitializeRemoteConfig() {
  if (IsRemoteSuccessfullyFetched) return;
  OrvaneFirebaseManager* firebase = OrvaneFirebaseManager::Instance();
  // Before Firebase is up, or with remote configuration switched off, there is nothing to fetch.
  if (!firebase || !firebase->IsInitialized || !firebase->IsRemoteConfigEnabled()) {
    engine::Log::Debug("RemoteConfigHelper: Firebase is not initialised with remote configuration enabled; no fetch");
    return;
  }
  firebase->InitializeRemoteConfig();
}

}  // namespace Orvane
