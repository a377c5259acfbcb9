/*
 * Resolves a resource path to a PNG file, decodes it into a Texture and keeps the result in a map
 * that lives as long as the process. Load and Exists both go through FileFor, so they agree on
 * which folder wins. The generated folder is one shared setting that FileFor reads on each call,
 * so replacing it affects later lookups, while textures already handed out stay valid.
 */
#include "engine/render/texture_files.h"

#include <cstring>
#include <map>
#include <memory>

#include "engine/assets/resources.h"
#include "engine/platform/log.h"
#include "engine/render/png.h"
#include "engine/render/texture.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/read_file.h"

#ifndef SHOPFLOOR_PICTURES_DIR
#define SHOPFLOOR_PICTURES_DIR "pictures"
#endif

namespace engine {
namespace {

// Returned by reference so that SetGeneratedFolder can assign to it; the default is worked out on
// the first call.
std::filesystem::path& Generated() {
  static std::filesystem::path folder = DataFolders::Generated("SHOPFLOOR_PICTURES", "pictures", SHOPFLOOR_PICTURES_DIR);
  return folder;
}

// The data folder's file first, so a designer's picture replaces a generated one.
std::filesystem::path FileFor(const std::string& path) {
  std::filesystem::path authored = DataFolders::ReadOnly() / (path + ".png");
  std::error_code ec;
  if (std::filesystem::is_regular_file(authored, ec)) return authored;
  return Generated() / (path + ".png");
}

// Returns null with *error filled in on failure. The path is checked before any file is read, so
// one that leaves the data folder is refused here.
std::unique_ptr<Texture> Decode(const std::string& path, std::string* error) {
  if (!Resources::IsResourcePath(path)) {
    *error = "not a resource path (relative to the data folder, without \"..\")";
    return nullptr;
  }
  const std::filesystem::path file = FileFor(path);
  std::string why;
  auto bytes = ReadFile(file, &why);
  if (!bytes) {
    *error = why.empty() ? "no such picture (" + file.string() + ")" : why;
    return nullptr;
  }
  auto bitmap = DecodePng(*bytes, &why);
  if (!bitmap) {
    *error = file.string() + ": " + why;
    return nullptr;
  }
  auto texture = std::make_unique<Texture>(bitmap->width, bitmap->height, path);
  std::vector<uint8_t>& pixels = texture->EditPixels();
  const size_t row = size_t(bitmap->width) * 4;
  // The bitmap's rows run top-down and the texture's bottom-up, so the order is reversed: with a
  // height of 4, row 0 lands in row 3.
  for (int y = 0; y < bitmap->height; ++y)
    std::memcpy(&pixels[size_t(bitmap->height - 1 - y) * row], &bitmap->pixels[size_t(y) * row], row);
  return texture;
}

}  // namespace

const Texture* TextureFiles::Load(const std::string& path) {
  // Kept for the process: sprites and materials hold plain pointers to their textures.
  static auto* loaded = new std::map<std::string, std::unique_ptr<Texture>>;
  // Keyed by the resolved file, not the resource path: if the path later resolves to another file,
  // that one is loaded as a new entry.
  const std::string key = FileFor(path).string();
  if (auto it = loaded->find(key); it != loaded->end()) return it->second.get();
  std::string error;
  std::unique_ptr<Texture> texture = Decode(path, &error);
  if (!texture) Log::Error("picture \"" + path + "\": " + error);
  // A failed load is stored as null too, so later calls return at the lookup without reading or
  // logging again.
  return loaded->emplace(key, std::move(texture)).first->second.get();
}

bool TextureFiles::Exists(const std::string& path) {
  std::error_code ec;
  return Resources::IsResourcePath(path) && std::filesystem::is_regular_file(FileFor(path), ec);
}

const std::filesystem::path& TextureFiles::GeneratedFolder() { return Generated(); }
void TextureFiles::SetGeneratedFolder(std::filesystem::path dir) { Generated() = std::move(dir); }

}  // namespace engine
