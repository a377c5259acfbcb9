#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/glyph_atlas.h"

struct stbtt_fontinfo;

namespace engine {

class MappedFile;

enum class FontStyle { Normal = 0, Bold = 1 };

// A glyph rasterised at one pixel size, in that size's pixels. The quad's bottom-left is
// (offsetX, offsetY) from the pen on the baseline, y up.
struct Glyph {
  GlyphAtlas::Cell cell;
  float offsetX = 0, offsetY = 0;
};

// A TrueType face. Metrics take a font size (the em size, in layout units) and return layout
// units; bitmaps are made per whole pixel size on first use and kept in the shared atlas.
class Font {
 public:
  // DejaVu Sans, regular or bold, loaded on first use. A face that fails to load is logged once
  // and behaves as an empty font (no glyphs, zero advances).
  static Font& Get(FontStyle style = FontStyle::Normal);
  // nullptr (logged) when the file is missing or not a font.
  static std::unique_ptr<Font> Load(const std::string& path);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool valid() const { return info_ != nullptr; }
  const std::string& name() const { return name_; }

  float Ascent(float size) const { return ascent_ * size; }
  float Descent(float size) const { return descent_ * size; }  // negative: below the baseline
  float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size; }
  float Advance(char32_t codepoint, float size) const;
  float Kerning(char32_t left, char32_t right, float size) const;
  bool HasGlyph(char32_t codepoint) const;

  // Rasterises on first request; pixelSize is clamped to a sane range.
  const Glyph& GetGlyph(char32_t codepoint, int pixelSize);

 private:
  Font(std::string name, std::unique_ptr<MappedFile> file);
  static std::unique_ptr<Font> Empty(std::string name);
  int GlyphIndex(char32_t codepoint) const;

  std::string name_;
  std::unique_ptr<MappedFile> file_;  // mapped: a face reads only a few of its tables' pages
  std::unique_ptr<stbtt_fontinfo> info_;
  float emScale_ = 0;  // font units to em
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // in em
  mutable std::unordered_map<char32_t, int> glyphIndex_;
  mutable std::unordered_map<char32_t, float> advance_;  // in em
  std::unordered_map<uint64_t, Glyph> glyphs_;
  uint64_t atlasEpoch_ = 0;
};

}  // namespace engine
