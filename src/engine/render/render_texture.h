#pragma once

#include <cstdint>

#include "engine/core/object.h"

namespace engine {

// An image a camera draws into, shown by UI raw images. The OpenGL back end keeps a framebuffer
// for it (its picture has v = 0 at the bottom, as cameras draw it); the null back end keeps the
// size only. Release() drops the GPU side until the next use.
class RenderTexture : public Object {
 public:
  RenderTexture(int width, int height, int depth = 24) : width_(width), height_(height), depth_(depth) {}

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }
  void SetSize(int width, int height);

  bool IsCreated() const { return created_; }
  void Create() { created_ = true; }
  void Release();
  // The contents may be thrown away (the next draw clears them anyway).
  void DiscardContents() {}
  // Changes whenever the GPU side must be rebuilt (size change or release).
  uint64_t version() const { return version_; }

 private:
  int width_, height_, depth_;
  bool created_ = false;
  uint64_t version_ = 1;
};

}  // namespace engine
