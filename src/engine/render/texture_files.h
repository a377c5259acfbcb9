#pragma once

#include <filesystem>
#include <string>

namespace engine {

class Texture;

// Pictures from PNG files by resource path: "sprites/chest" is assets/sprites/chest.png, or,
// when the data folder has none, the one tools/spritegen made at build time. Loaded once and
// kept for the process; rows are stored bottom-up like every texture.
class TextureFiles {
 public:
  // nullptr, with the file and the reason logged once, when there is no readable picture.
  static const Texture* Load(const std::string& path);
  // Whether a picture exists for the path (without loading it).
  static bool Exists(const std::string& path);

  // Where the generated pictures are ($SHOPFLOOR_PICTURES, else installed, else the build tree).
  static const std::filesystem::path& GeneratedFolder();
  static void SetGeneratedFolder(std::filesystem::path dir);
};

}  // namespace engine
