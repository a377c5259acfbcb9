/*
 * Converts colours between RGB and hue, saturation and value, with hue as a fraction of the full
 * circle.
 */
#include "core/color_hsv.h"

#include <algorithm>
#include <cmath>

namespace PelkoSdk {

ColorHsv ColorHsv::FromRgb(const engine::Color& c) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float delta = max - min;
  ColorHsv hsv;
  hsv.v = max;
  hsv.s = max > 0 ? delta / max : 0;
  // A grey has no hue: it stays 0, and the divisions by delta below are avoided.
  if (delta <= 0) return hsv;
  float sector;
  if (max == c.r)
    sector = (c.g - c.b) / delta;
  else if (max == c.g)
    sector = 2 + (c.b - c.r) / delta;
  else
    sector = 4 + (c.r - c.g) / delta;
  hsv.h = sector / 6;
  // Hues between magenta and red come out negative: (1, 0, 0.5) gives sector -0.5, hue -0.083,
  // stored as 0.917.
  if (hsv.h < 0) hsv.h += 1;
  return hsv;
}

engine::Color ColorHsv::ToRgb() const {
  if (s == 0) return {v, v, v, 1};
  // Whole turns drop out, so hue 1.25 acts as 0.25.
  const float sector = (h - std::floor(h)) * 6;
  const int i = static_cast<int>(sector) % 6;
  const float f = sector - std::floor(sector);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

}  // namespace PelkoSdk
