#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// A CPU-side image (font atlases, generated shapes, icons). Back ends upload it on first use and
// again whenever version() changes; changes made through EditRegion let them send only what
// changed.
class Texture : public Object {
 public:
  // Rgba8: four bytes a pixel. Coverage8: one byte a pixel (the glyph atlas keeps only coverage).
  enum class Format { Rgba8, Coverage8 };
  // Pixels in the rectangle [x0, x1) x [y0, y1).
  struct Region {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const Region&) const = default;
  };

  Texture(int width, int height, std::string name = {}, Format format = Format::Rgba8)
      : name_(std::move(name)),
        width_(width),
        height_(height),
        format_(format),
        pixels_(size_t(width) * height * bytesPerPixel(), 0) {}

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Format format() const { return format_; }
  int bytesPerPixel() const { return format_ == Format::Rgba8 ? 4 : 1; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Write access to everything; marks the whole texture changed.
  std::vector<uint8_t>& EditPixels() {
    ++version_;
    edits_.clear();
    wholeAt_ = version_;
    return pixels_;
  }
  // Write access for a change inside one region only.
  std::vector<uint8_t>& EditRegion(const Region& r) {
    ++version_;
    if (edits_.size() == kEditsKept) {
      wholeAt_ = edits_.front().version;
      edits_.erase(edits_.begin());
    }
    edits_.push_back({version_, r});
    return pixels_;
  }
  // A new size; the pixels keep their places (cut off or padded with zeros). A whole edit.
  void Resize(int width, int height) {
    std::vector<uint8_t> resized(size_t(width) * height * bytesPerPixel(), 0);
    const size_t row = size_t(std::min(width, width_)) * bytesPerPixel();
    for (int y = 0; y < std::min(height, height_); ++y)
      std::copy_n(&pixels_[size_t(y) * width_ * bytesPerPixel()], row, &resized[size_t(y) * width * bytesPerPixel()]);
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
    EditPixels();
  }
  uint64_t version() const { return version_; }
  // What changed after version `since`, when only regions did; false when it is not known (a
  // whole edit or too many regions since), and the whole texture has to be taken again.
  bool ChangedSince(uint64_t since, Region* changed) const {
    if (since < wholeAt_ || since > version_) return false;
    Region u{width_, height_, 0, 0};
    for (const Edit& e : edits_)
      if (e.version > since)
        u = {std::min(u.x0, e.region.x0), std::min(u.y0, e.region.y0), std::max(u.x1, e.region.x1),
             std::max(u.y1, e.region.y1)};
    *changed = u;
    return true;
  }

 private:
  struct Edit {
    uint64_t version;
    Region region;
  };
  static constexpr size_t kEditsKept = 64;

  std::string name_;
  int width_, height_;
  Format format_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  uint64_t wholeAt_ = 1;  // the last whole edit (or the oldest region forgotten)
  std::vector<Edit> edits_;
};

}  // namespace engine
