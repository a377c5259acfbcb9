#pragma once

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas_scaler.h"

namespace Pelko::Runtime {

// Reads the screen's shape once: tall screens set the camera manager's iPhoneX flag, wide ones
// (tablets, and a landscape desktop window) its iPad flag and make the main canvas match height.
class IPhoneXScaler : public engine::Component {
 public:
  static constexpr float kTallRatio = 1.9f;
  static constexpr float kWideRatio = 1.5f;

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;

  float cameraHeight = 0, cameraWidth = 0, cameraRatio = 0, iPhoneXRatio = 0;
  engine::Ref<engine::CanvasScaler> mainCanvasScaler;
  engine::Ref<engine::Camera> currentCamera;
};

}  // namespace Pelko::Runtime
