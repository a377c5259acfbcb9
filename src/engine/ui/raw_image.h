/*
 * A graphic that supplies a render texture and reports a change while its uv rect differs from the
 * one last built.
 */
#pragma once

#include "engine/core/object.h"
#include "engine/render/render_texture.h"
#include "engine/ui/graphic.h"

namespace engine {

// Shows what a camera drew into a render texture.
class RawImage : public Graphic {
 public:
  void Reflect(FieldVisitor& v) override;

  Ref<RenderTexture> texture;
  Rect uvRect{0, 0, 1, 1};

  const RenderTexture* renderTexture() const override { return texture.get(); }

 protected:
  void Populate(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) override;
  bool Changed() const override { return !(uvRect == builtUv_); }

 private:
  // Starts out different from the default uvRect, so Changed() is true before the first build.
  Rect builtUv_{};
};

}  // namespace engine
