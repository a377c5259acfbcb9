/*
 * Turns a sprite name into a Sprite that keeps one address for the rest of the process. Get looks
 * among the sprites already made, then among the names that failed, and only then calls Build.
 * Build tries the generated shapes first and a picture on disk last, so a picture named like a
 * built-in shape is not reached.
 */
#include "engine/ui/sprite.h"

#include <map>
#include <memory>
#include <set>

#include "engine/platform/log.h"
#include "engine/render/texture.h"
#include "engine/render/texture_files.h"
#include "engine/ui/icon_shapes.h"

namespace engine {
namespace {
constexpr int kIconSize = 128;
constexpr int kRoundedSize = 64;  // corners of 32 pixels, the whole half: slices meet in the middle

std::unique_ptr<Sprite> Make(const std::string& name, const icon::Shape& shape, int size, float border) {
  auto texture = new Texture(size, size, "sprite " + name);  // kept for the process, like the sprite
  texture->EditPixels() = icon::Rasterise(shape, size);
  auto sprite = std::make_unique<Sprite>();
  sprite->name = name;
  sprite->texture = texture;
  sprite->border = Vector4(border);
  return sprite;
}

std::unique_ptr<Sprite> Build(const std::string& name) {
  if (name == "circle") {
    const float inset = 1.0f / kIconSize;
    return Make(name, [inset](Vector2 p) { return icon::Circle(p, {0, 0}, 1 - inset); }, kIconSize, 0);
  }
  if (name == "rounded") {
    const float r = 1 - 1.0f / kRoundedSize;
    // Extent and corner radius are both 63/64, so no straight edge is left between the corners;
    // the border is 64 / 2 = 32 on all four sides.
    return Make(name, [r](Vector2 p) { return icon::Box(p, {0, 0}, {r, r}, r); }, kRoundedSize, kRoundedSize / 2.0f);
  }
  if (icon::Shape shape = icon::IconShape(name)) return Make(name, shape, kIconSize, 0);
  if (!TextureFiles::Exists("sprites/" + name)) return nullptr;
  const Texture* texture = TextureFiles::Load("sprites/" + name);
  if (!texture) return nullptr;
  auto sprite = std::make_unique<Sprite>();
  sprite->name = name;
  sprite->texture = texture;
  return sprite;
}
}  // namespace

const Sprite* Sprites::Get(const std::string& name) {
  // Allocated with new and not deleted, so pointers handed out stay valid even while other statics
  // are destroyed at exit.
  static auto* sprites = new std::map<std::string, std::unique_ptr<Sprite>>;
  static auto* unknown = new std::set<std::string>;
  if (auto it = sprites->find(name); it != sprites->end()) return it->second.get();
  // A failed name stays failed: a picture added under it later is not looked for again in this
  // run.
  if (unknown->count(name)) return nullptr;
  std::unique_ptr<Sprite> sprite = Build(name);
  if (!sprite) {
    Log::Warn("sprites: \"" + name + "\" is neither built in nor a picture sprites/" + name + ".png");
    unknown->insert(name);
    return nullptr;
  }
  // Only the unique_ptr moves into the map; the Sprite stays where it is, and later insertions do
  // not disturb it.
  return sprites->emplace(name, std::move(sprite)).first->second.get();
}

const std::vector<std::string>& Sprites::Names() {
  static const std::vector<std::string> names = {"circle", "rounded", "check", "cross", "arrow", "coin", "star", "lock",
                                                 "gear", "speaker", "speaker_off", "vibrate", "vibrate_on",
                                                 "vibrate_off", "key", "play", "plus"};
  return names;
}

}  // namespace engine
