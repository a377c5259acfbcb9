/*
 * Turns the image's fields and the sprite looked up by name into a quad, nine slices or a partial
 * fill. Populate first stores the fields in built_, and Changed compares the live fields with that
 * copy, so it reports edits made since the last build.
 */
#include "engine/ui/image.h"

#include "engine/assets/field_visitor.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"

namespace engine {

void Image::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v.Field("sprite", sprite);
  v.Field("imageType", type);  // "type" names the component in templates
  v.Field("fillMethod", fillMethod);
  v.Field("fillOrigin", fillOrigin);
  v.Field("fillClockwise", fillClockwise);
  v.Field("fillAmount", fillAmount);
  v.Field("preserveAspect", preserveAspect);
  v.Field("sliceScale", sliceScale);
}

const Sprite* Image::activeSprite() const { return lookup_.Get(sprite); }

const Texture* Image::mainTexture() const {
  const Sprite* s = activeSprite();
  return s ? s->texture : nullptr;
}

// A new field that affects the drawing belongs in State, here and in Changed, or its edits go
// unnoticed.
Image::State Image::Current() const {
  return {sprite, type, fillMethod, fillOrigin, fillClockwise, fillAmount, preserveAspect, sliceScale};
}

// Field by field: no copy of the sprite name each frame.
bool Image::Changed() const {
  const State& b = built_;
  return sprite != b.sprite || type != b.type || fillMethod != b.fillMethod || fillOrigin != b.fillOrigin ||
         fillClockwise != b.fillClockwise || fillAmount != b.fillAmount || preserveAspect != b.preserveAspect ||
         sliceScale != b.sliceScale;
}

void Image::Populate(UIMesh& mesh, const Rect& rect, float) {
  built_ = Current();
  const Sprite* s = activeSprite();
  switch (type) {
    case Type::Sliced:
      // Without a texture or borders, a sliced image falls through to the simple quad, where
      // preserveAspect applies.
      if (s && s->texture && s->border != Vector4(0)) {
        const Vector4 size(s->texture->width(), s->texture->height(), s->texture->width(), s->texture->height());
        // Borders are in sprite pixels: 16 of a 64 pixel texture at sliceScale 2 become 32 rect
        // units and 0.25 in uv.
        AddSliced(mesh, rect, s->border * sliceScale, s->border / size, color);
        return;
      }
      break;
    case Type::Filled:
      AddFilled(mesh, rect, {fillMethod, fillOrigin, fillClockwise, fillAmount}, color);
      return;
    case Type::Simple:
      break;
  }
  Rect r = rect;
  if (preserveAspect && s && s->texture && rect.width > 0 && rect.height > 0) {
    const float aspect = float(s->texture->width()) / float(s->texture->height());
    // A rect wider than the sprite is limited by its height: a square sprite in 200 x 100 is drawn
    // 100 wide, moved in by 50.
    if (rect.width / rect.height > aspect) {
      r.width = rect.height * aspect;
      r.x = rect.x + (rect.width - r.width) * 0.5f;
    } else {
      r.height = rect.width / aspect;
      r.y = rect.y + (rect.height - r.height) * 0.5f;
    }
  }
  AddSimpleQuad(mesh, r, {0, 0}, {1, 1}, color);
}

}  // namespace engine
