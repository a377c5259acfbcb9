/*
 * Awake makes the first instance persistent, loads its configuration and puts up the configured
 * loading screen. Start then closes that screen, unless manualDisableLoading keeps it, and loads
 * the game scene. Later instances destroy their own object.
 */
#include "core/start_up/pelko_core.h"

#include "engine/assets/field_visitor.h"
#include "engine/assets/resources.h"
#include "engine/assets/templates.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"

namespace PelkoSdk {

void PelkoCore::Reflect(engine::FieldVisitor& v) { v.Field("sdkCanvas", sdkCanvas); }

void PelkoCore::Awake() {
  if (instance_) {
    engine::Destroy(&gameObject());
    return;
  }
  instance_ = this;
  engine::DontDestroyOnLoad(&gameObject());
  auto config = engine::Resources::Load<ConfigData>(kConfigPath);
  // A failed load leaves default data, so Start can still dereference config_data.
  config_data = config ? *config : std::make_shared<const ConfigData>();
  if (config_data->loadingScreen.empty()) return;
  auto screen = engine::LoadTemplate(config_data->loadingScreen);
  if (!screen) return;
  engine::Transform* parent = sdkCanvas ? &sdkCanvas->transform() : &transform();
  loadingScreen = engine::Instantiate(**screen, parent);
}

void PelkoCore::Start() {
  // A duplicate left Awake before it had any config_data, so it must not go on.
  if (instance_.get() != this) return;
  if (!config_data->manualDisableLoading) CloseLoadingScreen();
  engine::Runtime::Current().scenes().LoadScene(kGameSceneIndex);
}

void PelkoCore::CloseLoadingScreen() {
  if (loadingScreen) engine::Destroy(loadingScreen.get());
}

}  // namespace PelkoSdk
