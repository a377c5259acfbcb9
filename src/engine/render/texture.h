#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// A CPU-side RGBA8 image (font atlases, generated shapes, icons). Back ends upload it on first
// use and again whenever version() changes.
class Texture : public Object {
 public:
  Texture(int width, int height, std::string name = {})
      : name_(std::move(name)), width_(width), height_(height), pixels_(size_t(width) * height * 4, 0) {}

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Write access; marks the texture changed.
  std::vector<uint8_t>& EditPixels() {
    ++version_;
    return pixels_;
  }
  uint64_t version() const { return version_; }

 private:
  std::string name_;
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

}  // namespace engine
