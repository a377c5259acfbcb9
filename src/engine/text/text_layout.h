#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/types.h"
#include "engine/text/font.h"

namespace engine {

// Where text sits in its rect: vertical then horizontal.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextSettings {
  FontStyle fontStyle = FontStyle::Normal;
  float fontSize = 14;  // em size in layout units
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;        // break lines at the rect's width; off: lines overflow sideways
  float lineSpacing = 1;   // multiple of the font's line height
  bool richText = true;
  bool bestFit = false;    // largest whole size in [minSize, maxSize] that fits the rect
  int minSize = 10;
  int maxSize = 40;
  // Screen pixels per layout unit: glyphs are rasterised at fontSize * pixelsPerUnit pixels so
  // scaled canvases stay sharp. World text may keep 1 and scale the quads itself.
  float pixelsPerUnit = 1;
};

// A textured glyph quad: min is the bottom-left corner; uvMin belongs to min, uvMax to max.
// Sample the GlyphAtlas texture (white, coverage in alpha) and multiply by color.
struct TextQuad {
  Vector2 min, max;
  Vector2 uvMin, uvMax;
  Color color;
};

struct TextLine {
  int first = 0, count = 0;  // displayed characters, a closing newline included
  float baseline = 0;
  float left = 0, width = 0;  // trailing spaces do not count
};

// Horizontal extent of one displayed character on its line.
struct TextCharPlace {
  int line = 0;
  float x0 = 0, x1 = 0;
};

// Laid-out text in the rect's space: origin at its bottom-left corner, y up.
struct TextLayout {
  std::vector<TextQuad> quads;
  std::vector<TextLine> lines;            // at least one, even for empty text
  std::vector<TextCharPlace> chars;       // one per displayed character (markup removed)
  float fontSize = 0;                     // the size used, after best fit
  float ascent = 0, descent = 0;          // of that size; descent is negative
  Vector2 extent{0, 0};                   // widest line, height of the block of lines
  bool fits = true;                       // within the rect, no word split across lines
  uint64_t atlasGeneration = 0;           // quads are stale once the atlas generation moves on

  // Caret before displayed character index (0..chars.size()): x and baseline.
  Vector2 CaretPosition(int index) const;
  // Displayed character index whose caret position is nearest to a point in the rect.
  int NearestCaretIndex(const Vector2& point) const;
};

TextLayout LayoutText(std::string_view text, const TextSettings& settings, const Vector2& rectSize);

// Size the text needs at its font size without wrapping (for auto-sizing rects).
Vector2 PreferredTextSize(std::string_view text, const TextSettings& settings);

}  // namespace engine
