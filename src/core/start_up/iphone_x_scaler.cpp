/*
 * Classifies the screen once, in Start, from the camera's pixel size; without a camera or a camera
 * manager no flag is changed.
 */
#include "core/start_up/iphone_x_scaler.h"

#include "core/camera_manager.h"
#include "engine/assets/field_visitor.h"

namespace Pelko::Runtime {

void IPhoneXScaler::Reflect(engine::FieldVisitor& v) {
  v.Field("mainCanvasScaler", mainCanvasScaler);
  v.Field("currentCamera", currentCamera);
}

void IPhoneXScaler::Start() {
  if (!currentCamera) currentCamera = engine::Camera::main();
  if (!currentCamera) return;
  cameraHeight = static_cast<float>(currentCamera->pixelHeight());
  cameraWidth = static_cast<float>(currentCamera->pixelWidth());
  cameraRatio = currentCamera->aspect();
  // Height over width, the inverse of the usual aspect: 2436 by 1125 gives about 2.17, tall; 2048
  // by 1536 about 1.33, wide; 1920 by 1080 about 1.78, neither.
  iPhoneXRatio = cameraWidth > 0 ? cameraHeight / cameraWidth : 0;
  CameraManager* cameras = CameraManager::Instance();
  if (!cameras) return;
  cameras->iPhoneX = iPhoneXRatio > kTallRatio;
  cameras->iPad = iPhoneXRatio < kWideRatio;
  if (cameras->iPad && mainCanvasScaler) mainCanvasScaler->matchWidthOrHeight = 1;
}

}  // namespace Pelko::Runtime
