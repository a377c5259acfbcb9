#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

struct SdkModules;

// The feedback report: its seam for the facade and the panel type the overlay template names.
void InstallFeedbackModule(SdkModules& modules);
void RegisterFeedbackComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane
