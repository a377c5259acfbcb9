/*
 * Freezes game time while the device is offline. Start subscribes to the connection controller and
 * asks for a first check; each status change then sets the time scale to 1 or 0. CheckConnection
 * asks only when the Firebase manager is initialised and the player's test group is on the
 * configured list, but a status change is obeyed whoever caused the check.
 */
#include "publisher_sdk/connectivity/no_internet_helper.h"

#include <algorithm>
#include <utility>

#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "publisher_sdk/connectivity/internet_connection_controller.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/remote_config/no_internet_config.h"
#include "publisher_sdk/remote_config/orvane_firebase_manager.h"

namespace Orvane {
namespace {

int CurrentTestGroup() {
  // With neither this function nor an SDK instance the group is 0, which still passes if the list
  // contains 0.
  if (NoInternetHelper::TestGroupId) return NoInternetHelper::TestGroupId();
  const OrvaneSDKBehaviour* sdk = OrvaneSDKBehaviour::Instance();
  return sdk ? sdk->ActiveTestGroupID : 0;
}

void SetTimeScale(float scale) { engine::Runtime::Current().time().SetTimeScale(scale); }

}  // namespace

void NoInternetHelper::Awake() {
  if (_instance && _instance.get() != this) {
    engine::Log::Warn("NoInternetHelper: another instance exists; destroying " + gameObject().name());
    engine::Destroy(&gameObject());
    return;
  }
  _instance = this;
  if (!gameObject().transform().parent()) engine::DontDestroyOnLoad(&gameObject());
}

void NoInternetHelper::Start() {
  // Subscribed before the check below so that its result cannot be missed.
  subscription_ = InternetConnectionController::OnInternetConnectionStatusChanged.Add(
      *this, [this](bool online) { HandleInternetConnectionStatusChanged(online); });
  CheckConnection();
}

void NoInternetHelper::OnDisable() {
  // Zero means no subscription; swapping it in makes a second disable do nothing.
  if (subscription_) InternetConnectionController::OnInternetConnectionStatusChanged.Remove(std::exchange(subscription_, 0));
}

void NoInternetHelper::OnDestroy() {
  if (_instance.get() == this) _instance = {};
}

void NoInternetHelper::CheckConnection() {
  const OrvaneFirebaseManager* firebase = OrvaneFirebaseManager::Instance();
  if (firebase && firebase->IsInitialized && IsNoInternetCheckEnabledForTargetGroup())
    InternetConnectionController::Instance()->CheckInternetConnection();
}

bool NoInternetHelper::IsNoInternetCheckEnabledForTargetGroup() {
  const std::vector<int> groups = NoInternetConfig::Current().ActiveTargetGroups;
  // With groups {2, 5}, group 5 passes and group 0 does not; an empty list turns the check off for
  // everyone.
  return std::ranges::find(groups, CurrentTestGroup()) != groups.end();
}

void NoInternetHelper::HandleInternetConnectionStatusChanged(bool online) { SetTimeScale(online ? 1.0f : 0.0f); }

void NoInternetHelper::HandleInternetConnectionOn() { SetTimeScale(1); }

void NoInternetHelper::HandleInternetConnectionOff() { SetTimeScale(0); }

}  // namespace Orvane
