/*
 * Raises a version number on a real size change or a release, so stale GPU copies can be noticed.
 */
#include "engine/render/render_texture.h"

namespace engine {

void RenderTexture::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  ++version_;
}

void RenderTexture::Release() {
  created_ = false;
  ++version_;
}

}  // namespace engine
