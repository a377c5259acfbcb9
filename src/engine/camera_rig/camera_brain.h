#pragma once

#include <string>
#include <vector>

#include "engine/camera_rig/camera_blend.h"
#include "engine/camera_rig/camera_state.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/callback_list.h"
#include "engine/runtime.h"
#include "engine/scene/component.h"

namespace engine {

// Sits on the object of the rendering Camera and, once per frame in the camera-rig phase, shows
// the best virtual camera (VirtualCamera::Best). A change of camera blends from what was shown
// to the new camera with the custom blend of that pair, else the default blend; the first camera
// is cut to. A change during a blend starts from the picture of that moment. The frame that
// starts a blend still shows the old picture; the blend then runs for its duration.
class CameraBrain : public Component {
 public:
  void Reflect(FieldVisitor& v) override;

  CameraBlendDefinition defaultBlend;
  std::vector<CustomCameraBlend> customBlends;
  bool ignoreTimeScale = false;

  VirtualCamera* activeVirtualCamera() const { return active_.get(); }
  bool IsBlending() const { return blending_; }
  // The blend in progress (meaningful while IsBlending).
  const CameraBlendDefinition& activeBlend() const { return blend_; }
  const CameraState& output() const { return output_; }

  // (incoming, outgoing); outgoing is null for the first camera.
  CallbackList<VirtualCamera*, VirtualCamera*> cameraActivated;

  // One frame of the rig; the runtime's camera-rig phase calls it while the brain is enabled.
  void UpdateRig(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  CameraBlendDefinition BlendFor(const std::string& from, const std::string& to) const;
  void Apply();

  Ref<VirtualCamera> active_;
  Ref<VirtualCamera> outgoing_;  // followed while it exists, so a moving camera blends smoothly
  CameraState from_;
  CameraState output_;
  CameraBlendDefinition blend_;
  float elapsed_ = 0;
  bool blending_ = false;
  bool hasOutput_ = false;
  Runtime::HookId hook_ = 0;
};

}  // namespace engine
