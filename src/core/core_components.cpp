#include "core/core_components.h"

#include "core/audio_manager.h"
#include "core/camera_manager.h"
#include "core/data_manager.h"
#include "core/render_texture_listener.h"
#include "core/render_texture_manager.h"
#include "core/sfx_helper.h"
#include "core/vibration_handler.h"
#include "engine/assets/component_registry.h"

namespace Pelko::Runtime {

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
  registry.Add<AudioManager>("AudioManager");
  registry.Add<CameraManager>("CameraManager");
  registry.Add<DataManager>("DataManager");
  registry.Add<RenderTextureListener>("RenderTextureListener");
  registry.Add<RenderTextureManager>("RenderTextureManager");
  registry.Add<SfxHelper>("SfxHelper");
  registry.Add<VibrationHandler>("VibrationHandler");
}

}  // namespace Pelko::Runtime
