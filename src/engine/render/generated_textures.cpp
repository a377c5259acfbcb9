/*
 * Builds two white textures whose shape lies only in their alpha. Each turns u and v into a
 * distance from the centre, which Falloff maps to opacity. The function statics own the textures,
 * so callers must not delete the pointers.
 */
#include "engine/render/generated_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace engine {
namespace {

// Fills a white texture whose alpha is alphaAt(u, v) at each pixel centre.
std::unique_ptr<Texture> WhiteWithAlpha(int w, int h, const char* name, const std::function<float(float, float)>& alphaAt) {
  auto t = std::make_unique<Texture>(w, h, name);
  auto& px = t->EditPixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(size_t(y) * w + x) * 4];
      p[0] = p[1] = p[2] = 255;
      // Adding 0.5 rounds instead of truncating: alpha 0.5 gives 128.
      p[3] = uint8_t(std::clamp(alphaAt((x + 0.5f) / w, (y + 0.5f) / h), 0.0f, 1.0f) * 255 + 0.5f);
    }
  return t;
}

float Falloff(float distanceFromCentre) {
  const float f = std::clamp(1 - distanceFromCentre, 0.0f, 1.0f);
  // Smoothstep, flat at both ends so no edge shows: distance 0.25 gives about 0.84, and 1 or more
  // gives 0.
  return f * f * (3 - 2 * f);
}

}  // namespace

const Texture* GeneratedTextures::SoftDot() {
  static const auto t = WhiteWithAlpha(64, 64, "SoftDot", [](float u, float v) {
    return Falloff(std::hypot(u * 2 - 1, v * 2 - 1));
  });
  return t.get();
}

const Texture* GeneratedTextures::SoftEdge() {
  static const auto t = WhiteWithAlpha(4, 64, "SoftEdge", [](float, float v) { return Falloff(std::abs(v * 2 - 1)); });
  return t.get();
}

}  // namespace engine
