#include "publisher_sdk/orvane_sdk_initializer.h"

#include "engine/assets/component_registry.h"
#include "engine/scene/game_object.h"
#include "publisher_sdk/compliance/orvane_review_system.h"
#include "publisher_sdk/connectivity/connectivity_module.h"
#include "publisher_sdk/feedback/feedback_module.h"
#include "publisher_sdk/remote_config/remote_config_module.h"
#include "publisher_sdk/orvane_sdk_behaviour.h"
#include "publisher_sdk/sdk_modules.h"

namespace Orvane {

void RegisterSdkComponents(engine::ComponentRegistry& registry) {
  registry.Add<OrvaneReviewSystem>("OrvaneReviewSystem");
  RegisterRemoteConfigComponents(registry);
  RegisterConnectivityComponents(registry);
  RegisterFeedbackComponents(registry);
}

void OrvaneSDKInitializer::Run() {
  if (OrvaneSDKBehaviour::Instance()) return;
  RegisterSdkComponents(engine::ComponentRegistry::Instance());
  InstallSdkModules();
  engine::GameObject::Create("OrvaneSDK")->AddComponent<OrvaneSDKBehaviour>();
}

}  // namespace Orvane
