/*
 * Connects the connectivity classes to the rest of the SDK through function hooks and a component
 * registry. Start-up code and the ad providers call the hooks and so need not include these
 * classes.
 */
#include "publisher_sdk/connectivity/connectivity_module.h"

#include "engine/assets/component_registry.h"
#include "publisher_sdk/ads/ad_provider_base.h"
#include "publisher_sdk/connectivity/banner_white_space_handler.h"
#include "publisher_sdk/connectivity/internet_connection_controller.h"
#include "publisher_sdk/connectivity/internet_connection_panel.h"
#include "publisher_sdk/connectivity/no_internet_detail_panels.h"
#include "publisher_sdk/connectivity/no_internet_helper.h"
#include "publisher_sdk/connectivity/orvane_sdk_ui_manager.h"
#include "publisher_sdk/sdk_modules.h"

namespace Orvane {

void InstallConnectivityModule(SdkModules& modules) {
  // The instance is looked up at each call of the hook, not at installation, so installing the
  // module does not create the controller.
  modules.internetConnectionController = []() -> IInternetConnectionController* {
    return InternetConnectionController::Instance();
  };
  modules.onInternetConnectionStatusChanged = []() -> engine::CallbackList<bool>& {
    return InternetConnectionController::OnInternetConnectionStatusChanged;
  };
  // This hook is a static member of the provider base, so one assignment serves every provider.
  AdProviderBase::bannerWhiteSpace = BannerWhiteSpaceHandler::SetWhiteSpaceActive;
}

void RegisterConnectivityComponents(engine::ComponentRegistry& registry) {
  // The strings are the lookup names for templates; changing one breaks the templates that use it.
  registry.Add<OrvaneSDKUIManager>("OrvaneSDKUIManager");
  registry.Add<InternetConnectionPanel>("InternetConnectionPanel");
  registry.Add<NoInternetConnectionDetailsDefaultPanel>("NoInternetConnectionDetailsDefaultPanel");
  registry.Add<NoInternetDetailsCustomPanel>("NoInternetDetailsCustomPanel");
  registry.Add<BannerWhiteSpaceHandler>("BannerWhiteSpaceHandler");
  registry.Add<NoInternetHelper>("NoInternetHelper");
}

}  // namespace Orvane
