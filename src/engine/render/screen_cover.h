#pragma once

#include <vector>

#include "engine/render/overlay.h"

namespace engine {

// A block of whole pixels, origin at the bottom left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The whole pixels that opaque overlay quads paint over, one rect per quad: a command's triangles
// taken in pairs that make an axis-aligned rectangle, cut to its clip. Other shapes are left out,
// so the answer may be short but never claims a pixel something shows through.
std::vector<PixelRect> OpaqueCover(const OverlayDrawList& list);

// What lies outside `inner` on a width x height target, in at most four strips, less what the
// cover paints over anyway: the strips a frame must still fill itself.
std::vector<PixelRect> UncoveredOutside(const PixelRect& inner, int width, int height,
                                        const std::vector<PixelRect>& cover);

}  // namespace engine
