#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

struct SdkModules;

// Firebase and remote configuration: the Firebase manager seam of start-up, and the game-side
// helper type scenes may name.
void InstallRemoteConfigModule(SdkModules& modules);
void RegisterRemoteConfigComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane
