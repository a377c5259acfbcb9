#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/sprite.h"

namespace engine {


// A coloured rectangle, or a built-in sprite (see Sprites) drawn simple, nine-sliced or filled.
class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Filled = 2 };

  void Reflect(FieldVisitor& v) override;

  std::string sprite;  // empty: a plain rectangle
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;
  bool preserveAspect = false;  // simple images keep the sprite's shape, centred in the rect
  float sliceScale = 1;         // sliced borders in canvas units per sprite pixel

  const Sprite* activeSprite() const;
  const Texture* mainTexture() const override;

 protected:
  void Populate(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) override;
  bool Changed() const override;

 private:
  struct State {
    std::string sprite;
    Type type;
    FillMethod fillMethod;
    int fillOrigin;
    bool fillClockwise;
    float fillAmount;
    bool preserveAspect;
    float sliceScale;
    bool operator==(const State&) const = default;
  };
  State Current() const;
  State built_{};
  SpriteLookup lookup_;
};

}  // namespace engine
