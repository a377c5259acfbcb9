#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera_rig/camera_state.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

// A camera position the brain can switch to. The enabled one with the highest priority is live;
// among equals, the one enabled last. Without targets it shows its own transform's pose; with a
// follow target it stands at the target plus followOffset (world space); with a look-at target
// it turns to face it.
class VirtualCamera : public Component {
 public:
  void Reflect(FieldVisitor& v) override;

  int priority = 10;
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  Vector3 followOffset{0, 0, 0};
  float fieldOfView = 60;
  float orthographicSize = 5;

  CameraState State() const;
  // Grows each time a virtual camera is enabled; breaks priority ties.
  uint64_t activationOrder() const { return activationOrder_; }

  // The enabled virtual cameras of the running runtime.
  static const std::vector<VirtualCamera*>& Live();
  // The one the brain should show: highest priority, latest enabled; null when none is enabled.
  static VirtualCamera* Best();

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t activationOrder_ = 0;
};

}  // namespace engine
