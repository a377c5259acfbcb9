/*
 * Ties the core's component classes to the names under which the component registry knows them.
 * RegisterCoreComponents makes one pass over the registry it is given and keeps no state of its
 * own. A new core component needs its include and its Add line here, and the string is independent
 * of the C++ name, so renaming a class leaves the registered name as it was.
 */
#include "core/core_components.h"

#include "core/audio_manager.h"
#include "core/camera_manager.h"
#include "core/data_manager.h"
#include "core/default_loading_screen.h"
#include "core/game_manager.h"
#include "core/level_manager.h"
#include "core/remote_manager.h"
#include "core/render_texture_listener.h"
#include "core/render_texture_manager.h"
#include "core/sfx_helper.h"
#include "core/start_up/iphone_x_scaler.h"
#include "core/start_up/loader.h"
#include "core/start_up/pelko_core.h"
#include "core/start_up/sdk_splash_loader.h"
#include "core/start_up/selection_panel_controller.h"
#include "core/start_up/test_groups_handler.h"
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
  registry.Add<GameManager>("GameManager");
  registry.Add<LevelManager>("LevelManager");
  registry.Add<RemoteManager>("RemoteManager");
  registry.Add<TestGroupsHandler>("TestGroupsHandler");
  registry.Add<SDKSplashLoader>("SDKSplashLoader");
  registry.Add<SelectionPanelController>("SelectionPanelController");
  registry.Add<Loader>("Loader");
  registry.Add<IPhoneXScaler>("IPhoneXScaler");
  // These two classes come from PelkoSdk but are registered without a namespace, so their names
  // must not clash with those above.
  registry.Add<PelkoSdk::PelkoCore>("PelkoCore");
  registry.Add<PelkoSdk::DefaultLoadingScreen>("DefaultLoadingScreen");
}

}  // namespace Pelko::Runtime
