#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/types.h"
#include "engine/render/texture.h"

namespace engine {

// One texture shared by every font and size, so all text of a frame draws with a single texture.
// Glyphs are white with coverage in alpha, packed on shelves. When the atlas is full it doubles;
// past its largest size it starts over empty (fonts notice through epoch() and re-rasterise).
// Texture row 0 is uv.y == 0.
class GlyphAtlas {
 public:
  static GlyphAtlas& Shared();

  struct Cell {
    int x = 0, y = 0, width = 0, height = 0;
  };

  // Reserves space for a width x height bitmap and copies the coverage into it.
  Cell Add(int width, int height, const uint8_t* coverage);

  const Texture& texture() const { return *texture_; }
  // Changes whenever existing cells move in uv space (growth or restart): cached quads are stale.
  uint64_t generation() const { return generation_; }
  // Changes when the atlas starts over: cached cells are gone.
  uint64_t epoch() const { return epoch_; }

  Vector2 UV(float x, float y) const { return {x / texture_->width(), y / texture_->height()}; }

 private:
  GlyphAtlas();
  bool Fits(int width, int height) const;
  void Grow();
  void Restart();

  std::unique_ptr<Texture> texture_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint64_t generation_ = 1;
  uint64_t epoch_ = 1;
};

}  // namespace engine
