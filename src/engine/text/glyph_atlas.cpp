#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/log.h"

namespace engine {
namespace {
constexpr int kInitialSize = 512;
constexpr int kMaxSize = 4096;
constexpr int kGlyphPadding = 1;  // keeps bilinear sampling from bleeding between neighbours

// White everywhere; only alpha carries the glyph.
std::unique_ptr<Texture> BlankAtlas(int size) {
  auto t = std::make_unique<Texture>(size, size, "glyph atlas");
  auto& px = t->EditPixels();
  for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
  return t;
}
}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
  // Never destroyed: texts may outlive any particular runtime, and exit order does not matter.
  static GlyphAtlas* atlas = new GlyphAtlas;
  return *atlas;
}

GlyphAtlas::GlyphAtlas() : texture_(BlankAtlas(kInitialSize)) {}

bool GlyphAtlas::Fits(int width, int height) const {
  const int size = texture_->width();
  const bool sameShelf = shelfX_ + width <= size && shelfY_ + std::max(shelfHeight_, height) <= size;
  const bool nextShelf = width <= size && shelfY_ + shelfHeight_ + kGlyphPadding + height <= size;
  return sameShelf || nextShelf;
}

GlyphAtlas::Cell GlyphAtlas::Add(int width, int height, const uint8_t* coverage) {
  if (width <= 0 || height <= 0) return {};
  if (width > kMaxSize / 2 || height > kMaxSize / 2) {
    Log::Error("glyph atlas: a " + std::to_string(width) + "x" + std::to_string(height) + " glyph is too large");
    return {};
  }
  while (!Fits(width, height)) {
    if (texture_->width() < kMaxSize) {
      Grow();
    } else {
      Restart();
    }
  }
  if (shelfX_ + width > texture_->width()) {
    shelfY_ += shelfHeight_ + kGlyphPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  Cell cell{shelfX_, shelfY_, width, height};
  shelfX_ += width + kGlyphPadding;
  shelfHeight_ = std::max(shelfHeight_, height);

  auto& px = texture_->EditPixels();
  const int stride = texture_->width();
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      px[(size_t(cell.y + row) * stride + cell.x + col) * 4 + 3] = coverage[row * width + col];
  return cell;
}

void GlyphAtlas::Grow() {
  const int oldSize = texture_->width();
  auto bigger = BlankAtlas(oldSize * 2);
  auto& dst = bigger->EditPixels();
  const auto& src = texture_->pixels();
  for (int row = 0; row < oldSize; ++row)
    std::memcpy(&dst[size_t(row) * oldSize * 2 * 4], &src[size_t(row) * oldSize * 4], size_t(oldSize) * 4);
  texture_ = std::move(bigger);
  ++generation_;
}

void GlyphAtlas::Restart() {
  Log::Warn("glyph atlas: full at " + std::to_string(kMaxSize) + " pixels, starting over");
  texture_ = BlankAtlas(kMaxSize);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
  ++epoch_;
}

}  // namespace engine
