#include "engine/render/png.h"

// Private copies of the stb coders: the shared libstb also exports stb_rect_pack symbols that
// would take the place of ImGui's own, so it must not be linked.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

std::string EncodePng(const Bitmap& image) {
  std::string out;
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != size_t(image.width) * image.height * 4) return out;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
  };
  if (!stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.pixels.data(), image.width * 4)) out.clear();
  return out;
}

std::optional<Bitmap> DecodePng(std::string_view bytes, std::string* error) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h,
                                        &channels, 4);
  if (!data) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable image";
    return std::nullopt;
  }
  Bitmap img{w, h, std::vector<uint8_t>(data, data + size_t(w) * h * 4)};
  stbi_image_free(data);
  return img;
}

}  // namespace engine
