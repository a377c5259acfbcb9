/*
 * Feeds a text widget's fields to the layout code and turns the glyph quads that come back into
 * mesh geometry. Populate records the fields it built from and keeps the layout; Changed compares
 * the live fields and the glyph atlas generation with that record to tell whether a rebuild is
 * due.
 */
#include "engine/ui/text.h"

#include "engine/assets/field_visitor.h"
#include "engine/text/glyph_atlas.h"

namespace engine {

void Text::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v.Field("text", text);
  v.Field("fontStyle", fontStyle);
  v.Field("fontSize", fontSize);
  v.Field("alignment", alignment);
  v.Field("wrap", wrap);
  v.Field("lineSpacing", lineSpacing);
  v.Field("richText", richText);
  v.Field("resizeTextForBestFit", resizeTextForBestFit);
  v.Field("resizeTextMinSize", resizeTextMinSize);
  v.Field("resizeTextMaxSize", resizeTextMaxSize);
}

TextSettings Text::Settings(float pixelsPerUnit) const {
  TextSettings s;
  s.fontStyle = fontStyle;
  s.fontSize = float(fontSize);
  s.color = color;
  s.alignment = alignment;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  s.richText = richText;
  s.bestFit = resizeTextForBestFit;
  s.minSize = resizeTextMinSize;
  s.maxSize = resizeTextMaxSize;
  s.pixelsPerUnit = pixelsPerUnit;
  return s;
}

// One pixel per unit gives a size in canvas units, whatever the scale of the canvas.
Vector2 Text::preferredSize() const { return PreferredTextSize(text, Settings(1)); }

const Texture* Text::mainTexture() const { return &GlyphAtlas::Shared().texture(); }

Text::State Text::Current() const {
  // The order must match the members of State: swapped neighbours of the same type would still
  // compile.
  return {text, fontStyle, fontSize, alignment, wrap, lineSpacing, richText, resizeTextForBestFit, resizeTextMinSize,
          resizeTextMaxSize};
}

// Field by field: no copy of the text each frame.
bool Text::Changed() const {
  // A field added to State needs a comparison here too, or editing it alone would not be noticed.
  const State& b = built_;
  return text != b.text || fontStyle != b.fontStyle || fontSize != b.fontSize || alignment != b.alignment ||
         wrap != b.wrap || lineSpacing != b.lineSpacing || richText != b.richText || resizeTextForBestFit != b.bestFit ||
         resizeTextMinSize != b.minSize || resizeTextMaxSize != b.maxSize ||
         layout_.atlasGeneration != GlyphAtlas::Shared().generation();
}

void Text::Populate(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) {
  built_ = Current();
  layout_ = LayoutText(text, Settings(pixelsPerUnit), {rect.width, rect.height});
  // Moves the quads from the rect's corner to pivot space: with rect.x = -50, a quad at x 10 lands
  // at -40.
  const Vector2 origin(rect.x, rect.y);
  for (const TextQuad& q : layout_.quads) mesh.AddQuad(q.min + origin, q.max + origin, q.uvMin, q.uvMax, q.color);
}

}  // namespace engine
