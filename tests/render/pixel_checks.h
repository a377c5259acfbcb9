#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/math/types.h"
#include "engine/render/png.h"

namespace engine {

// Pixel (x, y) with y counted from the bottom, as screen points are.
inline Color PixelAt(const Bitmap& img, int x, int yFromBottom) {
  const uint8_t* p = img.At(x, img.height - 1 - yFromBottom);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

// Each channel within a few 8-bit steps: drivers round blending and filtering differently.
inline void ExpectNear(const Color& got, const Color& want, const std::string& what, float tolerance = 3.0f / 255) {
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

}  // namespace engine
