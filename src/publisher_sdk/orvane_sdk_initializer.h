#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

// Brings the SDK up at process start: registers the SDK's component types, installs its modules
// and creates the persistent object "OrvaneSDK" with its OrvaneSDKBehaviour. Runs once per run
// (a second call finds the SDK object and does nothing), before the splash scene waits for the
// test group.
class OrvaneSDKInitializer {
 public:
  static void Run();
};

// The SDK's component types that scenes and templates may name.
void RegisterSdkComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane
