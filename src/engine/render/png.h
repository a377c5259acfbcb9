#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An RGBA8 picture, rows top to bottom.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  const uint8_t* At(int x, int y) const { return &pixels[(size_t(y) * width + x) * 4]; }
};

// PNG file bytes of an image; empty on failure.
std::string EncodePng(const Bitmap& image);
// nullopt (and the reason in *error) when the bytes are not a readable image.
std::optional<Bitmap> DecodePng(std::string_view bytes, std::string* error = nullptr);

}  // namespace engine
