#pragma once

#include <string>
#include <vector>

#include "engine/math/types.h"

namespace engine {

class Texture;

// An image an Image widget can show: a texture and, for nine-slicing, the borders (left,
// bottom, right, top) in texture pixels that keep their size when the image stretches.
struct Sprite {
  std::string name;
  const Texture* texture = nullptr;
  Vector4 border{0, 0, 0, 0};
};

// Sprites by name. The built-in ones are generated on first use as white shapes with coverage in
// alpha so an image's colour tints them: "circle", "rounded" (a rounded rectangle made for
// slicing), and the icons "check", "cross", "arrow", "coin", "star", "lock", "gear", "speaker",
// "speaker_off", "vibrate", "vibrate_on", "vibrate_off", "key", "play", "plus". Any other name is
// a picture, sprites/<name>.png (see TextureFiles), drawn in its own colours.
class Sprites {
 public:
  // nullptr, with one warning per name, for a name that is neither built in nor a picture.
  static const Sprite* Get(const std::string& name);
  // The built-in names.
  static const std::vector<std::string>& Names();
};

// The sprite of a name that widgets read every frame, looked up again only when the name changes
// (sprites, once made, stay).
class SpriteLookup {
 public:
  const Sprite* Get(const std::string& name) const {
    if (name.empty()) return nullptr;
    if (name != name_) {
      name_ = name;
      sprite_ = Sprites::Get(name);
    }
    return sprite_;
  }

 private:
  mutable std::string name_;
  mutable const Sprite* sprite_ = nullptr;
};

}  // namespace engine
