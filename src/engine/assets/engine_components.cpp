/*
 * Registers the engine's component types, some directly here and the rest through a function for
 * each module. The ComponentRegistry constructor calls it, so everything must go through the
 * registry argument rather than ComponentRegistry::Instance(), which is still being built at that
 * point.
 */
#include "engine/animation/animation_components.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/music_player.h"
#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/effects/effects_components.h"
#include "engine/navigation/navigation_components.h"
#include "engine/physics/physics_components.h"
#include "engine/render/camera.h"
#include "engine/render/render_components.h"
#include "engine/scene/guid_component.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/ui_components.h"

namespace engine {

// Engine modules add their component types here, one line each.
void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Add<Transform>("Transform");
  registry.Add<Camera>("Camera");
  registry.Add<AudioSource>("AudioSource");
  registry.Add<MusicPlayer>("MusicPlayer");
  registry.Add<CameraBrain>("CameraBrain");
  registry.Add<VirtualCamera>("VirtualCamera");
  registry.Add<GuidComponent>("GuidComponent");
  // These share the name and type checks of the lines above: if two types claim one name, the one
  // registered earlier keeps it.
  RegisterUiComponents(registry);
  RegisterRenderComponents(registry);
  RegisterPhysicsComponents(registry);
  RegisterNavigationComponents(registry);
  RegisterAnimationComponents(registry);
  RegisterTweenComponents(registry);
  RegisterEffectsComponents(registry);
}

}  // namespace engine
