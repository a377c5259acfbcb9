/*
 * Lays out marked-up text as positioned, coloured glyph quads. LayoutText parses the text into
 * styled characters, measures them, breaks them into lines, aligns those in the rect and finally
 * has EmitQuads fetch the glyphs. One character index runs through the metrics, the lines and the
 * placed characters, so those arrays must stay in step. Best fit repeats measuring and breaking
 * for each size it tries. PreferredTextSize stops after breaking, and the caret methods only read
 * a finished layout.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {
// Allows for rounding in summed widths, so a line that exactly fills the rect does not wrap.
constexpr float kWidthTolerance = 0.01f;

Font& FaceOf(const StyledChar& c) { return Font::Get(c.bold ? FontStyle::Bold : FontStyle::Normal); }

struct Metrics {
  std::vector<float> advance;  // without kerning
  std::vector<float> kerning;  // against the previous character, when on the same face
};

Metrics Measure(const std::vector<StyledChar>& chars, float size) {
  Metrics m;
  m.advance.resize(chars.size());
  m.kerning.resize(chars.size(), 0.0f);
  for (size_t i = 0; i < chars.size(); ++i) {
    const StyledChar& c = chars[i];
    // A newline keeps the zero advance and kerning that resize gave it, so it takes no width.
    if (c.codepoint == U'\n') continue;
    Font& face = FaceOf(c);
    m.advance[i] = face.Advance(c.codepoint, size);
    if (i > 0 && chars[i - 1].bold == c.bold && chars[i - 1].codepoint != U'\n')
      m.kerning[i] = face.Kerning(chars[i - 1].codepoint, c.codepoint, size);
  }
  return m;
}

struct Breaks {
  std::vector<TextLine> lines;
  bool splitWord = false;
};

// Leaves out the first character's kerning, whose partner is on the line before. BreakLines and
// LayoutText follow the same rule, or measured widths and placed characters would disagree.
// Advances 10 and 10 with kerning -1 give 19.
float Span(const Metrics& m, int first, int end) {
  float x = 0;
  for (int i = first; i < end; ++i) x += m.advance[i] + (i > first ? m.kerning[i] : 0.0f);
  return x;
}

// Trailing spaces and newlines are left out of the width only; they still belong to the line's
// count.
float ContentWidth(const std::vector<StyledChar>& chars, const Metrics& m, int first, int end) {
  while (end > first && (chars[end - 1].codepoint == U' ' || chars[end - 1].codepoint == U'\n')) --end;
  return Span(m, first, end);
}

// Greedy breaking: at the last space that keeps the line within width, else inside the word.
Breaks BreakLines(const std::vector<StyledChar>& chars, const Metrics& m, float width, bool wrap) {
  Breaks out;
  const int n = static_cast<int>(chars.size());
  int lineStart = 0, lastSpace = -1, i = 0;
  float x = 0;
  // Starts the next line exactly where this one ends, so the lines cover all characters without
  // gaps or overlaps.
  auto close = [&](int end) {
    TextLine line;
    line.first = lineStart;
    line.count = end - lineStart;
    line.width = ContentWidth(chars, m, lineStart, end);
    out.lines.push_back(line);
    lineStart = end;
    lastSpace = -1;
  };
  while (i < n) {
    const char32_t c = chars[i].codepoint;
    if (c == U'\n') {
      close(i + 1);
      x = 0;
      ++i;
      continue;
    }
    const float step = m.advance[i] + (i > lineStart ? m.kerning[i] : 0.0f);
    // A space never causes a break; it may hang past the edge. Requiring i > lineStart gives each
    // line at least one character, so the loop advances even at width 0. With "ab cd", advances of
    // 10 and width 40, the 'd' would reach 50, so the line closes after the space and 'c' starts
    // the next.
    if (wrap && c != U' ' && i > lineStart && x + step > width + kWidthTolerance) {
      if (lastSpace >= lineStart) {
        close(lastSpace + 1);
      } else {
        close(i);
        out.splitWord = true;
      }
      // Characters after the break move to the new line, so their width is summed afresh; i stays
      // put and is tested again there.
      x = Span(m, lineStart, i);
      continue;
    }
    if (c == U' ') lastSpace = i;
    x += step;
    ++i;
  }
  // Empty text still gets one line, and "a\n" gets a second with count 0 for the caret. The
  // empty() test also shields chars.back() when there are no characters.
  if (lineStart < n || out.lines.empty() || chars.back().codepoint == U'\n') close(n);
  return out;
}

// Needs at least one line, since lineCount - 1 is unsigned; BreakLines guarantees it. Line spacing
// applies only between baselines: ascent 12, descent -3 and a line advance of 16 give 47 for three
// lines.
float BlockHeight(const Font& font, float size, float lineSpacing, size_t lineCount) {
  const float lineAdvance = font.LineHeight(size) * lineSpacing;
  return float(lineCount - 1) * lineAdvance + font.Ascent(size) - font.Descent(size);
}

float MaxLineWidth(const Breaks& b) {
  float w = 0;
  for (const TextLine& l : b.lines) w = std::max(w, l.width);
  return w;
}

bool Fits(const Breaks& b, const Font& font, float size, const TextSettings& s, const Vector2& rect) {
  if (b.splitWord) return false;
  // With wrapping on, width counts only through splitWord.
  if (!s.wrap && MaxLineWidth(b) > rect.x + kWidthTolerance) return false;
  return BlockHeight(font, size, s.lineSpacing, b.lines.size()) <= rect.y + kWidthTolerance;
}

// Both rely on TextAnchor listing three columns per row: MiddleRight is 5, so column 2, row 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

void EmitQuads(const std::vector<StyledChar>& chars, const TextSettings& s, float size, TextLayout& out) {
  const int pixelSize = std::max(1, int(std::lround(size * s.pixelsPerUnit)));
  // Undoes the rounding to whole pixels: size 13.3 is rasterised at 13 and scaled by 13.3/13, so
  // quads keep the layout's size. The minimum of 1 above prevents a division by zero.
  const float unitsPerPixel = size / float(pixelSize);
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  for (size_t i = 0; i < chars.size(); ++i) {
    const StyledChar& c = chars[i];
    if (c.codepoint == U' ' || c.codepoint == U'\n' || c.codepoint == U'\t') continue;
    const Glyph& g = FaceOf(c).GetGlyph(c.codepoint, pixelSize);
    if (g.cell.width == 0) continue;
    const TextCharPlace& place = out.chars[i];
    const float baseline = out.lines[place.line].baseline;
    TextQuad q;
    q.min = {place.x0 + g.offsetX * unitsPerPixel, baseline + g.offsetY * unitsPerPixel};
    q.max = q.min + Vector2(g.cell.width, g.cell.height) * unitsPerPixel;
    q.color = c.color;
    out.quads.push_back(q);
  }
  // Uvs are read after every glyph is in, so a growth of the atlas midway cannot leave stale ones.
  size_t quad = 0;
  // Has to skip exactly the characters the first pass skipped, because quad counts only the
  // emitted ones. Glyphs are asked for again as their cells may have changed since.
  for (size_t i = 0; i < chars.size(); ++i) {
    const StyledChar& c = chars[i];
    if (c.codepoint == U' ' || c.codepoint == U'\n' || c.codepoint == U'\t') continue;
    const Glyph& g = FaceOf(c).GetGlyph(c.codepoint, pixelSize);
    if (g.cell.width == 0) continue;
    TextQuad& q = out.quads[quad++];
    // Quads have y up while a glyph's first row is its top, so the quad's bottom takes the larger
    // row: a cell at y 10, 12 high, gives row 22 to uvMin and 10 to uvMax.
    q.uvMin = atlas.UV(float(g.cell.x), float(g.cell.y + g.cell.height));
    q.uvMax = atlas.UV(float(g.cell.x + g.cell.width), float(g.cell.y));
  }
  out.atlasGeneration = atlas.generation();
}

}  // namespace

TextLayout LayoutText(std::string_view text, const TextSettings& s, const Vector2& rect) {
  const std::vector<StyledChar> chars =
      ParseRichText(DecodeUtf8(text), s.color, s.fontStyle == FontStyle::Bold, s.richText);
  const Font& font = Font::Get(s.fontStyle);

  float size = s.fontSize;
  Metrics metrics;
  Breaks breaks;
  if (s.bestFit) {
    // Largest whole size that fits; the smallest when none does.
    int lo = std::max(1, s.minSize), hi = std::max(lo, s.maxSize);
    int best = lo;
    // Binary search, which relies on every size below a fitting one fitting too. From 10 to 40 it
    // tries 25 first, then 33 if that fits or 17 if not.
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      const Metrics m = Measure(chars, float(mid));
      if (Fits(BreakLines(chars, m, rect.x, s.wrap), font, float(mid), s, rect)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    size = float(best);
  }
  // Measured again at the chosen size, since the last size tried need not be the best one.
  metrics = Measure(chars, size);
  breaks = BreakLines(chars, metrics, rect.x, s.wrap);

  TextLayout out;
  out.fontSize = size;
  out.ascent = font.Ascent(size);
  out.descent = font.Descent(size);
  // This and the extent need breaks.lines, which is moved into out further down.
  out.fits = Fits(breaks, font, size, s, rect);
  const float blockHeight = BlockHeight(font, size, s.lineSpacing, breaks.lines.size());
  const float lineAdvance = font.LineHeight(size) * s.lineSpacing;
  out.extent = {MaxLineWidth(breaks), blockHeight};

  const int row = Row(s.alignment), column = Column(s.alignment);
  // With y up, a block 40 high in a rect 100 high has its top at 100, 70 or 40.
  const float top = row == 0 ? rect.y : row == 1 ? (rect.y + blockHeight) * 0.5f : blockHeight;
  out.chars.resize(chars.size());
  out.lines = std::move(breaks.lines);
  for (size_t li = 0; li < out.lines.size(); ++li) {
    TextLine& line = out.lines[li];
    line.baseline = top - out.ascent - float(li) * lineAdvance;
    // Goes negative when the line is wider than the rect: width 120 in 100 gives -10 centred, -20
    // right-aligned.
    line.left = column == 0 ? 0 : column == 1 ? (rect.x - line.width) * 0.5f : rect.x - line.width;
    float x = line.left;
    for (int i = line.first; i < line.first + line.count; ++i) {
      // Added before x0 is stored, so the caret sits at the kerned position.
      if (i > line.first) x += metrics.kerning[i];
      out.chars[i] = {int(li), x, x + metrics.advance[i]};
      x += metrics.advance[i];
    }
  }
  // Reads the places and baselines filled in above, so it has to come last.
  EmitQuads(chars, s, size, out);
  return out;
}

Vector2 PreferredTextSize(std::string_view text, const TextSettings& settings) {
  TextSettings s = settings;
  s.wrap = false;
  s.bestFit = false;
  const std::vector<StyledChar> chars =
      ParseRichText(DecodeUtf8(text), s.color, s.fontStyle == FontStyle::Bold, s.richText);
  // The width of 0 is ignored because wrapping is off; only newlines break lines here.
  const Breaks b = BreakLines(chars, Measure(chars, s.fontSize), 0, false);
  return {MaxLineWidth(b), BlockHeight(Font::Get(s.fontStyle), s.fontSize, s.lineSpacing, b.lines.size())};
}

Vector2 TextLayout::CaretPosition(int index) const {
  if (lines.empty()) return {0, 0};
  if (index < 0) index = 0;
  if (index < int(chars.size())) return {chars[index].x0, lines[chars[index].line].baseline};
  if (chars.empty()) return {lines.front().left, lines.front().baseline};
  // After the last character: the end of the last line (a closing newline opens an empty line).
  const TextLine& last = lines.back();
  if (last.count == 0) return {last.left, last.baseline};
  return {chars.back().x1, lines[chars.back().line].baseline};
}

int TextLayout::NearestCaretIndex(const Vector2& point) const {
  if (lines.empty()) return 0;
  // The line whose band (ascent above, descent below the baseline) is nearest the point.
  size_t best = 0;
  float bestDistance = 1e30f;
  for (size_t li = 0; li < lines.size(); ++li) {
    // Descent is negative, so this is the band's middle: ascent 12 and descent -3 put it 4.5 above
    // the baseline.
    const float mid = lines[li].baseline + (ascent + descent) * 0.5f;
    const float d = std::abs(point.y - mid);
    if (d < bestDistance) {
      bestDistance = d;
      best = li;
    }
  }
  const TextLine& line = lines[best];
  int end = line.first + line.count;
  // A caret cannot sit after a line's closing newline or wrapped trailing space on that line.
  if (best + 1 < lines.size() && line.count > 0) --end;
  int index = line.first;
  float nearest = 1e30f;
  for (int i = line.first; i <= end; ++i) {
    // Within a line the caret takes its character's left edge, and at the line's end the previous
    // character's right edge. A line with nothing before the caret falls back to line.left, which
    // also avoids reading past chars.
    const float x = i < int(chars.size()) && (i < end || best + 1 == lines.size()) ? chars[i].x0
                    : i > line.first                                                ? chars[i - 1].x1
                                                                                    : line.left;
    const float d = std::abs(point.x - x);
    if (d < nearest) {
      nearest = d;
      index = i;
    }
  }
  return index;
}

}  // namespace engine
