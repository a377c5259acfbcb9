#include "engine/camera_rig/camera_brain.h"

#include "engine/assets/field_visitor.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace engine {

void CameraBrain::Reflect(FieldVisitor& v) {
  v.Field("defaultBlendStyle", defaultBlend.style);
  v.Field("defaultBlendTime", defaultBlend.duration);
  v.Field("ignoreTimeScale", ignoreTimeScale);
}

void CameraBrain::OnEnable() {
  hook_ = Runtime::Current().AddHook(FramePhase::CameraRig, [this] {
    const Time& time = Runtime::Current().time();
    UpdateRig(ignoreTimeScale ? time.unscaledDeltaTime() : time.deltaTime());
  });
}

void CameraBrain::OnDisable() {
  if (Runtime::Exists()) Runtime::Current().RemoveHook(hook_);
  hook_ = 0;
}

CameraBlendDefinition CameraBrain::BlendFor(const std::string& from, const std::string& to) const {
  // Most specific first: the exact pair, then from this camera to any, then from any to this one.
  for (const auto& [wantFrom, wantTo] : {std::pair(from, to), std::pair(from, std::string()), std::pair(std::string(), to)})
    for (const CustomCameraBlend& c : customBlends)
      if (c.from == wantFrom && c.to == wantTo) return c.blend;
  return defaultBlend;
}

void CameraBrain::UpdateRig(float deltaTime) {
  VirtualCamera* best = VirtualCamera::Best();
  if (!best) return;
  VirtualCamera* previous = active_.get();
  if (best != previous) {
    const bool wasBlending = blending_;
    if (hasOutput_) {
      // A camera destroyed while shown still blends away from its last picture.
      blend_ = BlendFor(previous ? previous->name() : std::string(), best->name());
      blending_ = !blend_.isCut();
      from_ = output_;
      // Mid-blend the picture is a mix, so it is frozen; a camera shown alone is followed.
      outgoing_ = blending_ && !wasBlending ? Ref<VirtualCamera>(previous) : nullptr;
    }
    elapsed_ = 0;
    active_ = best;
    cameraActivated.Invoke(best, previous);
  } else if (blending_) {
    elapsed_ += deltaTime;
  }
  if (blending_ && elapsed_ >= blend_.duration) {
    blending_ = false;
    outgoing_ = nullptr;
  }
  if (VirtualCamera* out = outgoing_.get()) from_ = out->State();
  output_ = blending_ ? CameraState::Lerp(from_, best->State(), blend_.Weight(elapsed_)) : best->State();
  hasOutput_ = true;
  Apply();
}

void CameraBrain::Apply() {
  transform().SetPositionAndRotation(output_.position, output_.rotation);
  if (Camera* camera = GetComponent<Camera>()) {
    camera->fieldOfView = output_.fieldOfView;
    camera->orthographicSize = output_.orthographicSize;
  }
}

}  // namespace engine
