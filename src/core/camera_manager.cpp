/*
 * Shows one view at a time by switching the virtual cameras' game objects on and off. Each
 * SwitchTo method closes all four known cameras and then activates its own, so no earlier one
 * stays on beside it. mainCamera takes no part in the switching; it only receives the default
 * blend.
 */
#include "core/camera_manager.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/game_object.h"

namespace Pelko::Runtime {

void CameraManager::Reflect(engine::FieldVisitor& v) {
  v.Field("mainCamera", mainCamera);
  v.Field("gameCamera", gameCamera);
  v.Field("endCamera", endCamera);
  v.Field("storeCamera", storeCamera);
  v.Field("menuCamera", menuCamera);
  v.Field("iPhoneX", iPhoneX);
  v.Field("iPad", iPad);
}

void CameraManager::SetCameraActive(const engine::Ref<engine::VirtualCamera>& camera, bool active) {
  // An unassigned camera is skipped, so a scene may leave some of the fields empty.
  if (camera) camera->gameObject().SetActive(active);
}

void CameraManager::CloseAllCameras() {
  for (const auto* camera : {&gameCamera, &endCamera, &storeCamera, &menuCamera}) SetCameraActive(*camera, false);
}

void CameraManager::SwitchToGameCamera() {
  CloseAllCameras();
  SetCameraActive(gameCamera, true);
}

void CameraManager::SwitchToEndCamera() {
  CloseAllCameras();
  SetCameraActive(endCamera, true);
}

void CameraManager::SwitchToStoreCamera() {
  CloseAllCameras();
  SetCameraActive(storeCamera, true);
}

void CameraManager::SwitchToMenuCamera() {
  CloseAllCameras();
  SetCameraActive(menuCamera, true);
}

void CameraManager::ChangeGameCameraWithSubGameCamera(engine::VirtualCamera* subGameCamera) {
  // The old camera goes off before the reference is replaced, because CloseAllCameras reaches only
  // the camera held in gameCamera. The new one is not activated here.
  SetCameraActive(gameCamera, false);
  gameCamera = subGameCamera;
}

void CameraManager::SetBlendStyle(engine::CameraBlendStyle style, float time) {
  if (mainCamera) mainCamera->defaultBlend = {style, time};
}

}  // namespace Pelko::Runtime
