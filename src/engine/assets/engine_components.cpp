#include "engine/assets/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_components.h"

namespace engine {

// Engine modules add their component types here, one line each.
void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Add<Transform>("Transform");
  registry.Add<Camera>("Camera");
  RegisterUiComponents(registry);
}

}  // namespace engine
