/*
 * Keeps a table of factories through which the SDK reaches its modules by interface.
 * InstallSdkModules fills the table and has to run before the accessors are used, since an
 * accessor whose factory is not set returns null.
 */
#include "publisher_sdk/sdk_modules.h"

#include "publisher_sdk/ads/ads_module.h"
#include "publisher_sdk/connectivity/connectivity_module.h"
#include "publisher_sdk/feedback/feedback_module.h"
#include "publisher_sdk/remote_config/remote_config_module.h"

namespace Orvane {

SdkModules& SdkModules::Get() {
  static SdkModules modules;
  return modules;
}

IFirebaseManager* SdkModules::Firebase(engine::GameObject* sdkObject) {
  // Taken by reference to avoid copying the factory; it is checked before the call because calling
  // an empty std::function throws.
  auto& f = Get().firebaseManager;
  return f ? f(sdkObject) : nullptr;
}

IInternetConnectionController* SdkModules::InternetConnectionController() {
  auto& f = Get().internetConnectionController;
  return f ? f() : nullptr;
}

IFeedbackController* SdkModules::FeedbackController() {
  auto& f = Get().feedbackController;
  return f ? f() : nullptr;
}

// Each module of the SDK adds its one line here as it lands, e.g.
//   SdkModules::Get().firebaseManager = OrvaneFirebaseManager::FindOrAdd;
void InstallSdkModules() {
  InstallAdsModule(SdkModules::Get());
  InstallRemoteConfigModule(SdkModules::Get());
  InstallConnectivityModule(SdkModules::Get());
  InstallFeedbackModule(SdkModules::Get());
}

}  // namespace Orvane
