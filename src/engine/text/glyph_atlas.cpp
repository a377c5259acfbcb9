/*
 * Packs coverage bitmaps and picture cells left to right on shelves in one texture. Add and Place
 * both take space from Reserve, which makes the texture taller, then wider, and as a last resort
 * empties it. Add then copies its coverage in, while Place only records the cell and the picture's
 * version. Either call can therefore outdate uvs read earlier, which callers notice through
 * generation and epoch.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/log.h"

namespace engine {
namespace {
constexpr int kGlyphPadding = 1;  // keeps bilinear sampling from bleeding between neighbours
constexpr int kWhiteSize = 4;     // sampled at its centre, where all four nearest texels are white

int RoundUpToStep(int rows) {
  return (rows + GlyphAtlas::kHeightStep - 1) / GlyphAtlas::kHeightStep * GlyphAtlas::kHeightStep;
}
}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
  // Never destroyed: texts may outlive any particular runtime, and exit order does not matter.
  static GlyphAtlas* atlas = new GlyphAtlas;
  return *atlas;
}

GlyphAtlas::GlyphAtlas()
    : texture_(std::make_unique<Texture>(kInitialWidth, kHeightStep, "glyph atlas", Texture::Format::Coverage8)) {
  ReserveWhite();
}

// The white block is the first cell of every atlas, so it never moves in pixels.
void GlyphAtlas::ReserveWhite() {
  const std::vector<uint8_t> opaque(kWhiteSize * kWhiteSize, 255);
  Add(kWhiteSize, kWhiteSize, opaque.data());
}

// The pixel stays put but its uv depends on the texture's size, so it must be read again once the
// generation changes.
Vector2 GlyphAtlas::WhiteUV() const { return UV(kWhiteSize / 2.0f, kWhiteSize / 2.0f); }

// Each pass recomputes the shelf, since a resize or restart changes the figures. At width 512, a
// 100x40 cell with shelfX_ at 450 goes below a first shelf 30 high: top 31, bottom 71, so the
// height becomes 128.
GlyphAtlas::Cell GlyphAtlas::Reserve(int width, int height) {
  for (;;) {
    const int w = texture_->width();
    const bool nextShelf = shelfX_ + width > w;
    const int top = nextShelf ? shelfY_ + shelfHeight_ + kGlyphPadding : shelfY_;
    const int bottom = top + std::max(nextShelf ? 0 : shelfHeight_, height);
    if (bottom <= texture_->height()) break;
    if (bottom <= kMaxSide)
      Resize(w, RoundUpToStep(bottom));
    else if (w < kMaxSide)
      Resize(w * 2, texture_->height());  // the shelves go on across the new width
    else
      Restart();
  }
  // Tested again because a widened texture may let the cell stay on the current shelf.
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
  // Within these limits a cell fits an atlas that has just started over, so the loop in Reserve
  // ends.
  if (width > kInitialWidth || height > kMaxSide / 2) {
    Log::Error("glyph atlas: a " + std::to_string(width) + "x" + std::to_string(height) +
               " glyph is too large");
    return {};
  }
  const Cell cell = Reserve(width, height);
  auto& px = texture_->EditRegion({cell.x, cell.y, cell.x + width, cell.y + height});
  // Read after Reserve, which may have widened the texture; px is indexed over the whole texture,
  // not the region.
  const int stride = texture_->width();
  for (int row = 0; row < height; ++row)
    std::memcpy(&px[size_t(cell.y + row) * stride + cell.x], coverage + size_t(row) * width, size_t(width));
  return cell;
}

const GlyphAtlas::Cell* GlyphAtlas::Place(const Texture& picture) {
  if (picture.format() != Texture::Format::Rgba8 || picture.width() > kMaxPicture ||
      picture.height() > kMaxPicture || picture.width() <= 0 || picture.height() <= 0)
    return nullptr;
  if (auto it = placed_.find(KeyOf(picture)); it != placed_.end()) {
    if (it->second.version != picture.version()) {
      it->second.version = picture.version();
      ++picturesVersion_;
    }
    return &it->second.cell;
  }
  // Must come before the entry is stored, as it may restart the atlas and clear placed_. A 30x20
  // picture takes 32x22; the stored cell leaves the rim out.
  const Cell rim = Reserve(picture.width() + 2, picture.height() + 2);
  const Picture placed{{rim.x + 1, rim.y + 1, picture.width(), picture.height()}, picture.version(), picture.slot(),
                       picture.generation()};
  ++picturesVersion_;
  return &placed_.insert_or_assign(KeyOf(picture), placed).first->second.cell;
}

const GlyphAtlas::Cell* GlyphAtlas::Find(const Texture& picture) const {
  const auto it = placed_.find(KeyOf(picture));
  return it != placed_.end() && it->second.version == picture.version() ? &it->second.cell : nullptr;
}

// In place: draw lists and materials hold the texture by address.
void GlyphAtlas::Resize(int width, int height) {
  texture_->Resize(width, height);
  // Uvs are fractions of the size: x 128 is u 0.25 at width 512 but 0.125 at 1024.
  ++generation_;
  ++picturesVersion_;
}

void GlyphAtlas::Restart() {
  Log::Warn("glyph atlas: full at " + std::to_string(kMaxSide) + " pixels, starting over");
  texture_->Resize(0, 0);
  texture_->Resize(kInitialWidth, kHeightStep);
  // Zeroed before ReserveWhite, which goes through Reserve again and must land at (0, 0), where
  // WhiteUV looks.
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
  ++epoch_;
  ++picturesVersion_;
  placed_.clear();
  ReserveWhite();
}

std::vector<uint8_t> WithRim(const Texture& picture) {
  const int w = picture.width(), h = picture.height();
  std::vector<uint8_t> out(size_t(w + 2) * (h + 2) * 4);
  const auto& src = picture.pixels();
  for (int row = -1; row <= h; ++row) {
    // Clamping needs a picture of at least 1x1. With h 2, rows -1 to 2 read source rows 0, 0, 1,
    // 1.
    const int from = std::clamp(row, 0, h - 1);
    for (int col = -1; col <= w; ++col)
      std::memcpy(&out[(size_t(row + 1) * (w + 2) + col + 1) * 4], &src[(size_t(from) * w + std::clamp(col, 0, w - 1)) * 4],
                  4);
  }
  return out;
}

}  // namespace engine
