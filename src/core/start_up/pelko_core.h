#pragma once

#include <memory>

#include "core/config_data.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace PelkoSdk {

// The core scene's object: loads the framework's configuration, puts up the loading screen and
// loads the game scene. It survives scene loads with its canvas and the loading screen.
class PelkoCore : public engine::Component {
 public:
  static constexpr const char* kConfigPath = "Pelko/ConfigData";
  static constexpr int kGameSceneIndex = 2;

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

  static PelkoCore* instance() { return instance_.get(); }
  // The loading screen may already be gone (closed at start-up when not kept up by the
  // configuration); closing it then does nothing.
  void CloseLoadingScreen();

  engine::Ref<engine::GameObject> sdkCanvas;
  std::shared_ptr<const ConfigData> config_data;
  engine::Ref<engine::GameObject> loadingScreen;

 private:
  static inline engine::Ref<PelkoCore> instance_;
};

}  // namespace PelkoSdk
