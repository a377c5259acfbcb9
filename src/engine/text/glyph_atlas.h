#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/math/types.h"
#include "engine/render/texture.h"

namespace engine {

// One texture shared by every font and size, by small pictures the UI shows and by a white block
// for plain colour, so a canvas's text, images and plain rectangles draw with a single texture.
// Glyphs are white with coverage in alpha, packed on shelves. When the atlas is full it doubles,
// height and width in turn; past its largest size it starts over empty (fonts notice through
// epoch() and re-rasterise; pictures are placed again by whoever shows them). Texture row 0 is
// uv.y == 0.
class GlyphAtlas {
 public:
  static GlyphAtlas& Shared();

  struct Cell {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // Pictures larger than this on either side keep their own texture.
  static constexpr int kMaxPicture = 256;

  // Reserves space for a width x height bitmap and copies the coverage into it.
  Cell Add(int width, int height, const uint8_t* coverage);

  // Copies a picture in (once, and again when its pixels change) with a rim of its own edge
  // pixels, so filtering at its border reads as it does from its own texture. nullptr when it is
  // too large or is the atlas itself.
  const Cell* Place(const Texture& picture);
  // Where a placed picture's current pixels are, or nullptr.
  const Cell* Find(const Texture& picture) const;

  const Texture& texture() const { return *texture_; }
  // Changes whenever existing cells move in uv space (growth or restart): cached quads are stale.
  uint64_t generation() const { return generation_; }
  // Changes when the atlas starts over: cached cells are gone.
  uint64_t epoch() const { return epoch_; }

  Vector2 UV(float x, float y) const { return {x / texture_->width(), y / texture_->height()}; }
  // A point that samples pure opaque white.
  Vector2 WhiteUV() const;

 private:
  struct Placed {
    Cell cell;
    uint64_t version = 0;
  };

  GlyphAtlas();
  Cell Reserve(int width, int height);
  bool Fits(int width, int height) const;
  void Grow();
  void Restart();
  void ReserveWhite();
  void CopyPicture(const Texture& picture, const Cell& cell);
  // Slot and generation: a texture that went never matches one made later at its address.
  static uint64_t KeyOf(const Texture& t) { return uint64_t(t.slot()) << 32 | t.generation(); }

  std::unique_ptr<Texture> texture_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint64_t generation_ = 1;
  uint64_t epoch_ = 1;
  std::unordered_map<uint64_t, Placed> placed_;
};

}  // namespace engine
