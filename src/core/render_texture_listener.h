#pragma once

#include "core/render_texture_manager.h"
#include "engine/ui/raw_image.h"

namespace Pelko::Runtime {

// On a UI raw image: shows its scene part while enabled.
class RenderTextureListener : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Ref<engine::RawImage> _renderTextureImage;
  RenderTextureID _renderTextureID = RenderTextureID::Chest;
};

}  // namespace Pelko::Runtime
