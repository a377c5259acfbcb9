#include "publisher_sdk/sdk_modules.h"

#include "publisher_sdk/ads/ads_module.h"

namespace Orvane {

SdkModules& SdkModules::Get() {
  static SdkModules modules;
  return modules;
}

IFirebaseManager* SdkModules::Firebase(engine::GameObject* sdkObject) {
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
}

}  // namespace Orvane
