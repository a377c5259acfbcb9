#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/log.h"

namespace engine {
namespace {
constexpr int kInitialSize = 512;
constexpr int kMaxSize = 4096;
constexpr int kGlyphPadding = 1;  // keeps bilinear sampling from bleeding between neighbours
constexpr int kWhiteSize = 4;     // sampled at its centre, where all four nearest texels are white

// White everywhere; only alpha carries the glyph.
std::unique_ptr<Texture> BlankAtlas(int width, int height) {
  auto t = std::make_unique<Texture>(width, height, "glyph atlas");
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

GlyphAtlas::GlyphAtlas() : texture_(BlankAtlas(kInitialSize, kInitialSize)) { ReserveWhite(); }

// The white block is the first cell of every atlas, so it never moves in pixels.
void GlyphAtlas::ReserveWhite() {
  const std::vector<uint8_t> opaque(kWhiteSize * kWhiteSize, 255);
  Add(kWhiteSize, kWhiteSize, opaque.data());
}

Vector2 GlyphAtlas::WhiteUV() const { return UV(kWhiteSize / 2.0f, kWhiteSize / 2.0f); }

bool GlyphAtlas::Fits(int width, int height) const {
  const int w = texture_->width(), h = texture_->height();
  const bool sameShelf = shelfX_ + width <= w && shelfY_ + std::max(shelfHeight_, height) <= h;
  const bool nextShelf = width <= w && shelfY_ + shelfHeight_ + kGlyphPadding + height <= h;
  return sameShelf || nextShelf;
}

GlyphAtlas::Cell GlyphAtlas::Reserve(int width, int height) {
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
  return cell;
}

GlyphAtlas::Cell GlyphAtlas::Add(int width, int height, const uint8_t* coverage) {
  if (width <= 0 || height <= 0) return {};
  if (width > kMaxSize / 2 || height > kMaxSize / 2) {
    Log::Error("glyph atlas: a " + std::to_string(width) + "x" + std::to_string(height) +
               " glyph is too large");
    return {};
  }
  const Cell cell = Reserve(width, height);
  auto& px = texture_->EditPixels();
  const int stride = texture_->width();
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      px[(size_t(cell.y + row) * stride + cell.x + col) * 4 + 3] = coverage[row * width + col];
  return cell;
}

const GlyphAtlas::Cell* GlyphAtlas::Place(const Texture& picture) {
  if (&picture == texture_.get() || picture.width() > kMaxPicture || picture.height() > kMaxPicture ||
      picture.width() <= 0 || picture.height() <= 0)
    return nullptr;
  if (auto it = placed_.find(KeyOf(picture)); it != placed_.end()) {
    if (it->second.version != picture.version()) {
      CopyPicture(picture, it->second.cell);
      it->second.version = picture.version();
    }
    return &it->second.cell;
  }
  const Cell rim = Reserve(picture.width() + 2, picture.height() + 2);
  const Cell cell{rim.x + 1, rim.y + 1, picture.width(), picture.height()};
  CopyPicture(picture, cell);
  return &placed_.insert_or_assign(KeyOf(picture), Placed{cell, picture.version()}).first->second.cell;
}

const GlyphAtlas::Cell* GlyphAtlas::Find(const Texture& picture) const {
  const auto it = placed_.find(KeyOf(picture));
  return it != placed_.end() && it->second.version == picture.version() ? &it->second.cell : nullptr;
}

// The picture and a one-pixel rim around it that repeats its edge, as clamping would.
void GlyphAtlas::CopyPicture(const Texture& picture, const Cell& cell) {
  auto& dst = texture_->EditPixels();
  const auto& src = picture.pixels();
  const int stride = texture_->width(), w = picture.width(), h = picture.height();
  for (int row = -1; row <= h; ++row) {
    const int from = std::clamp(row, 0, h - 1);
    for (int col = -1; col <= w; ++col) {
      const size_t s = (size_t(from) * w + std::clamp(col, 0, w - 1)) * 4;
      std::memcpy(&dst[(size_t(cell.y + row) * stride + cell.x + col) * 4], &src[s], 4);
    }
  }
}

// Height first, then width: each step doubles the pixels instead of quadrupling them.
void GlyphAtlas::Grow() {
  const int oldW = texture_->width(), oldH = texture_->height();
  const int newW = oldH > oldW ? oldW * 2 : oldW, newH = oldH > oldW ? oldH : oldH * 2;
  auto bigger = BlankAtlas(newW, newH);
  auto& dst = bigger->EditPixels();
  const auto& src = texture_->pixels();
  for (int row = 0; row < oldH; ++row)
    std::memcpy(&dst[size_t(row) * newW * 4], &src[size_t(row) * oldW * 4], size_t(oldW) * 4);
  texture_ = std::move(bigger);
  ++generation_;
}

void GlyphAtlas::Restart() {
  Log::Warn("glyph atlas: full at " + std::to_string(kMaxSize) + " pixels, starting over");
  texture_ = BlankAtlas(kMaxSize, kMaxSize);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
  ++epoch_;
  placed_.clear();
  ReserveWhite();
}

}  // namespace engine
