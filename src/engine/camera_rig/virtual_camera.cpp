/*
 * Keeps a list of the enabled virtual cameras in a service of the current runtime, and picks the
 * one to show from it. Enabling adds a camera with a fresh activation number and disabling takes
 * it out; the pose is worked out anew on each State call.
 */
#include "engine/camera_rig/virtual_camera.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/runtime.h"

namespace engine {
namespace {

struct VirtualCameraRegistry {
  std::vector<VirtualCamera*> live;
  uint64_t activations = 0;
};

VirtualCameraRegistry& Registry() { return Runtime::Current().Service<VirtualCameraRegistry>(); }

}  // namespace

void VirtualCamera::Reflect(FieldVisitor& v) {
  v.Field("priority", priority);
  v.Field("follow", follow);
  v.Field("lookAt", lookAt);
  v.Field("followOffset", followOffset);
  v.Field("fieldOfView", fieldOfView);
  v.Field("orthographicSize", orthographicSize);
}

CameraState VirtualCamera::State() const {
  CameraState s{transform().position(), transform().rotation(), fieldOfView, orthographicSize};
  if (Transform* target = follow.get()) s.position = target->position() + followOffset;
  // Runs after the follow step, so the camera aims from where it will really stand.
  if (Transform* target = lookAt.get()) {
    const Vector3 dir = target->position() - s.position;
    // A target at the camera's own position gives no direction to normalize, so the transform's
    // rotation stays.
    if (glm::length(dir) > 1e-6f) s.rotation = glm::quatLookAtLH(glm::normalize(dir), Vector3(0, 1, 0));
  }
  return s;
}

const std::vector<VirtualCamera*>& VirtualCamera::Live() { return Registry().live; }

VirtualCamera* VirtualCamera::Best() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : Live())
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->activationOrder_ > best->activationOrder_))
      best = c;
  return best;
}

void VirtualCamera::OnEnable() {
  auto& r = Registry();
  // Numbers are not reused, so equal priorities always have one winner, and re-enabling a camera
  // moves it ahead of its equals.
  activationOrder_ = ++r.activations;
  r.live.push_back(this);
}

void VirtualCamera::OnDisable() {
  if (Runtime::Exists()) std::erase(Registry().live, this);
}

}  // namespace engine
