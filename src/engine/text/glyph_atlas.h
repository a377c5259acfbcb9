#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/texture.h"

namespace engine {

// One texture shared by every font and size, by small pictures the UI shows and by a white block
// for plain colour, so a canvas's text, images and plain rectangles draw with a single texture.
// It is drawn as white with coverage in alpha where glyphs are and as the pictures' own pixels in
// their cells, but only the coverage is kept here (one byte a texel); the back end copies each
// picture from its own texture. Cells are packed on shelves; the atlas is as tall as what it holds
// (in steps of kHeightStep rows), then doubles its width; past its largest size it starts over
// empty (fonts notice through epoch() and re-rasterise; pictures are placed again by whoever shows
// them). Texture row 0 is uv.y == 0.
class GlyphAtlas {
 public:
  static GlyphAtlas& Shared();

  struct Cell {
    int x = 0, y = 0, width = 0, height = 0;
  };
  struct Picture {
    Cell cell;
    uint64_t version = 0;  // of the picture's pixels when placed
    uint32_t slot = 0, generation = 0;
  };
  // Pictures larger than this on either side keep their own texture.
  static constexpr int kMaxPicture = 256;
  static constexpr int kInitialWidth = 512, kHeightStep = 64, kMaxSide = 4096;

  // Reserves space for a width x height bitmap and copies the coverage into it.
  Cell Add(int width, int height, const uint8_t* coverage);

  // Takes a picture in (once, and again when its pixels change), with room for a rim of its own
  // edge pixels so filtering at its border reads as it does from its own texture. nullptr when it
  // is too large, empty or not RGBA.
  const Cell* Place(const Texture& picture);
  // Where a placed picture's current pixels are, or nullptr.
  const Cell* Find(const Texture& picture) const;
  // Every placed picture by KeyOf, and a count that moves whenever one is placed or changed.
  const std::unordered_map<uint64_t, Picture>& pictures() const { return placed_; }
  uint64_t picturesVersion() const { return picturesVersion_; }

  // The glyphs' coverage; picture cells read 0 here. The same texture for the process: it grows
  // and starts over in place.
  const Texture& texture() const { return *texture_; }
  // Changes whenever existing cells move in uv space (growth or restart): cached quads are stale.
  uint64_t generation() const { return generation_; }
  // Changes when the atlas starts over: cached cells are gone.
  uint64_t epoch() const { return epoch_; }

  Vector2 UV(float x, float y) const { return {x / texture_->width(), y / texture_->height()}; }
  // A point that samples pure opaque white.
  Vector2 WhiteUV() const;

  // Slot and generation: a texture that went never matches one made later at its address.
  static uint64_t KeyOf(const Texture& t) { return uint64_t(t.slot()) << 32 | t.generation(); }

 private:
  GlyphAtlas();
  Cell Reserve(int width, int height);
  void Resize(int width, int height);
  void Restart();
  void ReserveWhite();

  std::unique_ptr<Texture> texture_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint64_t generation_ = 1;
  uint64_t epoch_ = 1;
  uint64_t picturesVersion_ = 1;
  std::unordered_map<uint64_t, Picture> placed_;
};

// The picture's pixels with a one-pixel rim that repeats its edge, as clamping would: what its
// cell and the rim around it show, (width + 2) x (height + 2) RGBA.
std::vector<uint8_t> WithRim(const Texture& picture);

}  // namespace engine
