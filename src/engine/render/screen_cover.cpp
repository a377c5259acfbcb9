#include "engine/render/screen_cover.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

// The pixel rect two triangles fill when they split one axis-aligned rectangle along a diagonal.
bool RectOfPair(const OverlayDrawList& list, const uint32_t* idx, PixelRect& out) {
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (int i = 0; i < 6; ++i) {
    if (idx[i] >= list.vertices.size()) return false;
    const Vector2& p = list.vertices[idx[i]].position;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  if (!(hi.x > lo.x && hi.y > lo.y)) return false;
  // Every corner a triangle leaves out must be opposite the other's: then they meet on a diagonal.
  int missing[2];
  for (int t = 0; t < 2; ++t) {
    int seen = 0;
    for (int i = 0; i < 3; ++i) {
      const Vector2& p = list.vertices[idx[t * 3 + i]].position;
      const bool right = p.x == hi.x, top = p.y == hi.y;
      if ((!right && p.x != lo.x) || (!top && p.y != lo.y)) return false;
      seen |= 1 << (int(right) | int(top) << 1);
    }
    if (std::popcount(unsigned(seen)) != 3) return false;
    missing[t] = std::countr_zero(unsigned(~seen & 15));
  }
  if ((missing[0] ^ missing[1]) != 3) return false;
  // Only pixels wholly inside count, whatever the rasterizer's edge rule.
  out = {int(std::ceil(lo.x)), int(std::ceil(lo.y)), 0, 0};
  out.width = int(std::floor(hi.x)) - out.x;
  out.height = int(std::floor(hi.y)) - out.y;
  return out.width > 0 && out.height > 0;
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Cuts from the strip what the rect covers right across it, from one of its ends. False when
// nothing of the strip is left.
bool Trim(PixelRect& s, const PixelRect& c) {
  const bool acrossY = c.y <= s.y && c.y + c.height >= s.y + s.height;
  const bool acrossX = c.x <= s.x && c.x + c.width >= s.x + s.width;
  if (acrossY && c.x <= s.x && c.x + c.width > s.x) {
    const int end = s.x + s.width;
    s.x = std::min(end, c.x + c.width);
    s.width = end - s.x;
  } else if (acrossY && c.x < s.x + s.width && c.x + c.width >= s.x + s.width) {
    s.width = std::max(0, c.x - s.x);
  } else if (acrossX && c.y <= s.y && c.y + c.height > s.y) {
    const int end = s.y + s.height;
    s.y = std::min(end, c.y + c.height);
    s.height = end - s.y;
  } else if (acrossX && c.y < s.y + s.height && c.y + c.height >= s.y + s.height) {
    s.height = std::max(0, c.y - s.y);
  }
  return s.width > 0 && s.height > 0;
}

}  // namespace

std::vector<PixelRect> OpaqueCover(const OverlayDrawList& list) {
  std::vector<PixelRect> cover;
  for (const OverlayCommand& c : list.commands) {
    if (!c.opaque || c.firstIndex + uint64_t(c.indexCount) > list.indices.size()) continue;
    const PixelRect clip{int(std::ceil(c.clipRect.x)), int(std::ceil(c.clipRect.y)),
                         int(std::floor(c.clipRect.x + c.clipRect.width)) - int(std::ceil(c.clipRect.x)),
                         int(std::floor(c.clipRect.y + c.clipRect.height)) - int(std::ceil(c.clipRect.y))};
    for (uint32_t i = 0; i + 6 <= c.indexCount; i += 6) {
      PixelRect r;
      if (!RectOfPair(list, &list.indices[c.firstIndex + i], r)) continue;
      if (c.clip) r = Intersect(r, clip);
      if (r.width > 0 && r.height > 0) cover.push_back(r);
    }
  }
  return cover;
}

std::vector<PixelRect> UncoveredOutside(const PixelRect& inner, int width, int height,
                                        const std::vector<PixelRect>& cover) {
  const int x0 = std::clamp(inner.x, 0, width), x1 = std::clamp(inner.x + std::max(1, inner.width), x0, width);
  const int y0 = std::clamp(inner.y, 0, height), y1 = std::clamp(inner.y + std::max(1, inner.height), y0, height);
  const PixelRect strips[4] = {{0, 0, x0, height}, {x1, 0, width - x1, height}, {x0, 0, x1 - x0, y0},
                               {x0, y1, x1 - x0, height - y1}};
  std::vector<PixelRect> out;
  for (PixelRect s : strips) {
    bool left = s.width > 0 && s.height > 0;
    // A cut may leave the strip spanned by a rect that did not span it before.
    for (bool cut = true; left && cut;) {
      cut = false;
      for (const PixelRect& c : cover) {
        const PixelRect before = s;
        if (!(left = Trim(s, c))) break;
        cut = cut || !(s == before);
      }
    }
    if (left) out.push_back(s);
  }
  return out;
}

}  // namespace engine
