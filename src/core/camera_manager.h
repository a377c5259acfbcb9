#pragma once

#include "core/singleton.h"
#include "engine/camera_rig/camera_blend.h"
#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/virtual_camera.h"

namespace Pelko::Runtime {

// Switches between the game's main virtual cameras and sets the rig's blend.
class CameraManager : public Singleton<CameraManager> {
 public:
  void Reflect(engine::FieldVisitor& v) override;

  void Init() {}
  void CloseAllCameras();
  void SwitchToGameCamera();
  void SwitchToEndCamera();
  void SwitchToStoreCamera();
  void SwitchToMenuCamera();
  // A sub-game's own camera becomes the game camera.
  void ChangeGameCameraWithSubGameCamera(engine::VirtualCamera* subGameCamera);
  void SetBlendStyle(engine::CameraBlendStyle style, float time);

  engine::Ref<engine::CameraBrain> mainCamera;
  engine::Ref<engine::VirtualCamera> gameCamera;
  engine::Ref<engine::VirtualCamera> endCamera;
  engine::Ref<engine::VirtualCamera> storeCamera;
  engine::Ref<engine::VirtualCamera> menuCamera;
  bool iPhoneX = false;  // tall screen
  bool iPad = false;     // wide screen: panels match the canvas height

 private:
  static void SetCameraActive(const engine::Ref<engine::VirtualCamera>& camera, bool active);
};

}  // namespace Pelko::Runtime
