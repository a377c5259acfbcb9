#include <functional>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/testing/app.h"
#include "publisher_sdk/orvane_sdk_initializer.h"
#include "showcase/showcase_components.h"
#include "showcase/showcase_scene.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  showcase::RegisterShowcaseComponents(engine::ComponentRegistry::Instance());
  // The showcase shows the engine alone, without the SDK's consent form over it.
  std::vector<std::function<void()>> atProcessStart;
  if (!showcase::StartsShowcase(args)) atProcessStart.push_back(Orvane::OrvaneSDKInitializer::Run);
  return engine::App::Main(args, showcase::ScenesWithShowcase(), std::move(atProcessStart));
}
