/*
 * Copies the main camera's rotation in LateUpdate; while there is no camera, the object keeps its
 * own.
 */
#include "showcase/billboard.h"

#include "engine/scene/transform.h"

namespace showcase {

void Billboard::LateUpdate() {
  if (!camera_) camera_ = engine::Camera::main();
  if (const engine::Camera* camera = camera_.get()) transform().SetRotation(camera->transform().rotation());
}

}  // namespace showcase
