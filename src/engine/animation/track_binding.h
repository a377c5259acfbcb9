#pragma once

#include "engine/animation/animation_controller.h"
#include "engine/core/object.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class Material;
class RendererComponent;

// One track of an Animator tied to the object and component it changes, found once when the
// animator binds. A track whose target is missing does nothing (the animator warns once).
class TrackBinding {
 public:
  TrackBinding(const AnimationController::Track& track, GameObject* target);

  void Apply(const Vector4& value) const;

 private:
  void ApplyColor(const Vector4& value) const;
  Material* OwnMaterial() const;

  const AnimationController::Track* track_;
  Ref<GameObject> target_;
  Ref<Graphic> graphic_;
  Ref<Image> image_;
  Ref<CanvasGroup> group_;
  Ref<RendererComponent> renderer_;
};

}  // namespace engine
