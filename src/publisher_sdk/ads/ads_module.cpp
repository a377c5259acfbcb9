/*
 * Stores in SdkModules a function that adds the ironSource and AdMob provider components to the
 * SDK object, in that order, and returns pointers to both.
 */
#include "publisher_sdk/ads/ads_module.h"

#include "engine/scene/game_object.h"
#include "publisher_sdk/ads/admob_ad_provider.h"
#include "publisher_sdk/ads/ironsource_ad_provider.h"
#include "publisher_sdk/sdk_modules.h"

namespace Orvane {

void InstallAdsModule(SdkModules& modules) {
  modules.addAdProviders = [](engine::GameObject& sdkObject) {
    AdProviders providers;
    providers.ironsource = sdkObject.AddComponent<IronsourceAdProvider>();
    providers.admob = sdkObject.AddComponent<AdmobAdProvider>();
    return providers;
  };
}

}  // namespace Orvane
