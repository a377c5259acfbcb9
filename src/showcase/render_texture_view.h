#pragma once

#include <memory>
#include <string>

#include "engine/render/render_texture.h"
#include "engine/scene/component.h"

namespace showcase {

// Gives the RawImage on its object a render texture of its own and has the named camera draw
// into it: a live picture of another part of the world on the UI.
class RenderTextureView : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;

  std::string camera;  // the camera's object, by name
  int width = 256;
  int height = 256;

  engine::RenderTexture* texture() const { return texture_.get(); }

 private:
  std::unique_ptr<engine::RenderTexture> texture_;
};

}  // namespace showcase
