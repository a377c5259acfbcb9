/*
 * Connects remote configuration to the rest of the program: one function fills in the factory that
 * finds or creates the Firebase manager, the other registers the helper component by name.
 */
#include "publisher_sdk/remote_config/remote_config_module.h"

#include "engine/assets/component_registry.h"
#include "publisher_sdk/remote_config/orvane_firebase_manager.h"
#include "publisher_sdk/remote_config/remote_config_helper.h"
#include "publisher_sdk/sdk_modules.h"

namespace Orvane {

void InstallRemoteConfigModule(SdkModules& modules) { modules.firebaseManager = OrvaneFirebaseManager::FindOrAdd; }

void RegisterRemoteConfigComponents(engine::ComponentRegistry& registry) {
  registry.Add<RemoteConfigHelper>("RemoteConfigHelper");
}

}  // namespace Orvane
