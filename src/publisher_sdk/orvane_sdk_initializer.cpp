/*
 * Registers the SDK's component types, installs its modules and creates the SDK object, in that
 * order, because the object's start-up already uses the modules and loads templates.
 */
#include "publisher_sdk/orvane_sdk_initializer.h"

#include "engine/assets/component_registry.h"
#include "engine/scene/game_object.h"
#include "publisher_sdk/ads/ad_manager.h"
#include "publisher_sdk/ads/admob_ad_provider.h"
#include "publisher_sdk/ads/fake_ad_provider.h"
#include "publisher_sdk/ads/ironsource_ad_provider.h"
#include "publisher_sdk/compliance/orvane_review_system.h"
#include "publisher_sdk/connectivity/connectivity_module.h"
#include "publisher_sdk/feedback/feedback_module.h"
#include "publisher_sdk/remote_config/remote_config_module.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/sdk_modules.h"

namespace Orvane {

void RegisterSdkComponents(engine::ComponentRegistry& registry) {
  // The strings are the names that scenes and templates use, so changing one breaks whatever
  // refers to it.
  registry.Add<OrvaneReviewSystem>("OrvaneReviewSystem");
  registry.Add<AdManager>("AdManager");
  registry.Add<AdmobAdProvider>("AdmobAdProvider");
  registry.Add<FakeAdProvider>("FakeAdProvider");
  registry.Add<IronsourceAdProvider>("IronsourceAdProvider");
  RegisterRemoteConfigComponents(registry);
  RegisterConnectivityComponents(registry);
  RegisterFeedbackComponents(registry);
}

void OrvaneSDKInitializer::Run() {
  // The live object is the guard, not a flag: once it is destroyed, another call sets everything
  // up again.
  if (OrvaneSDKBehaviour::Instance()) return;
  RegisterSdkComponents(engine::ComponentRegistry::Instance());
  // Must come before the component is added, or StartFirebase finds no manager and leaves Firebase
  // off.
  InstallSdkModules();
  engine::GameObject::Create("OrvaneSDK")->AddComponent<OrvaneSDKBehaviour>();
}

}  // namespace Orvane
