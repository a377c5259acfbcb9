#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

struct SdkModules;

// The connectivity watch, the SDK overlay and the banner spacer: their seams for start-up and
// the ad providers, and the component types their templates name.
void InstallConnectivityModule(SdkModules& modules);
void RegisterConnectivityComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane
