#pragma once

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace showcase {

// Keeps its object turned the way the main camera looks, so world text reads square-on from
// wherever the camera was framed.
class Billboard : public engine::Component {
 public:
  void LateUpdate() override;

 private:
  engine::Ref<engine::Camera> camera_;  // looked up again only once it is gone
};

}  // namespace showcase
