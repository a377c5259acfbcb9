#pragma once

#include "engine/math/types.h"

namespace PelkoSdk {

// A colour as hue, saturation and value, each in 0..1.
struct ColorHsv {
  float h = 0, s = 0, v = 0;

  static ColorHsv FromRgb(const engine::Color& color);
  // Alpha 1; components are not clamped.
  engine::Color ToRgb() const;
};

}  // namespace PelkoSdk
