// Static, so these copies do not stand in for the ones Dear ImGui links against.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/text/font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/platform/log.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/mapped_file.h"

namespace engine {
namespace {
constexpr int kMinPixelSize = 1;
// Must stay below 65536, since GetGlyph packs the pixel size into the low 16 bits of its key.
constexpr int kMaxPixelSize = 256;

// Our own copy under assets/fonts wins over the system's.
std::string FindFontFile(const std::string& file) {
  for (const std::filesystem::path& dir : {DataFolders::ReadOnly() / "fonts", std::filesystem::path("/usr/share/fonts/truetype/dejavu")}) {
    const std::filesystem::path path = dir / file;
    if (std::filesystem::exists(path)) return path.string();
  }
  // In neither folder: the bare name is passed on, and Load opens it as a relative path or logs
  // the failure.
  return file;
}
}  // namespace

// Each early return leaves info_ null, which is what valid() tests, and the metrics at zero. stb
// keeps a pointer into the font data instead of copying it, so file_ must live as long as info_.
Font::Font(std::string name, std::unique_ptr<MappedFile> file) : name_(std::move(name)), file_(std::move(file)) {
  if (!file_ || file_->size() == 0) return;
  const unsigned char* data = file_->data();
  auto info = std::make_unique<stbtt_fontinfo>();
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(info.get(), data, offset)) return;
  info_ = std::move(info);
  // Metrics are stored for an em of 1 and multiplied by the font size later. In a face with 2048
  // units to the em, an ascent of 1024 is stored as 0.5 and gives 8 at size 16.
  emScale_ = stbtt_ScaleForMappingEmToPixels(info_.get(), 1.0f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
  ascent_ = ascent * emScale_;
  descent_ = descent * emScale_;
  lineGap_ = gap * emScale_;
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the full types.
Font::~Font() = default;

std::unique_ptr<Font> Font::Empty(std::string name) { return std::unique_ptr<Font>(new Font(std::move(name), {})); }

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::string error;
  std::unique_ptr<MappedFile> file = MappedFile::Open(path, &error);
  if (!file) {
    Log::Error("font: " + error);
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font(std::filesystem::path(path).stem().string(), std::move(file)));
  if (!font->valid()) {
    Log::Error("font: " + path + " is not a TrueType font");
    return nullptr;
  }
  return font;
}

Font& Font::Get(FontStyle style) {
  static std::unique_ptr<Font> faces[2];
  auto& face = faces[style == FontStyle::Bold ? 1 : 0];
  if (!face) {
    const char* file = style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    face = Load(FindFontFile(file));
    // The empty font fills the slot, so later calls do not try the load again.
    if (!face) face = Empty(file);
  }
  return *face;
}

int Font::GlyphIndex(char32_t codepoint) const {
  if (!info_) return 0;
  // A character the face lacks is cached as well, with index 0, the missing-glyph entry that
  // HasGlyph tests for.
  auto [it, inserted] = glyphIndex_.try_emplace(codepoint, 0);
  if (inserted) it->second = stbtt_FindGlyphIndex(info_.get(), int(codepoint));
  return it->second;
}

bool Font::HasGlyph(char32_t codepoint) const { return GlyphIndex(codepoint) != 0; }

float Font::Advance(char32_t codepoint, float size) const {
  if (!info_) return 0;
  // Cached for an em of 1, so one entry per character serves all sizes.
  auto [it, inserted] = advance_.try_emplace(codepoint, 0.0f);
  if (inserted) {
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info_.get(), GlyphIndex(codepoint), &advance, &lsb);
    it->second = advance * emScale_;
  }
  return it->second * size;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  if (!info_) return 0;
  return stbtt_GetGlyphKernAdvance(info_.get(), GlyphIndex(left), GlyphIndex(right)) * emScale_ * size;
}

const Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
  static const Glyph kNone{};
  if (!info_) return kNone;
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  // The atlas is shared between fonts, so another face may have restarted it since the last call.
  // The cached cells would then point at space that has been given to other glyphs.
  if (atlasEpoch_ != atlas.epoch()) {
    glyphs_.clear();
    atlasEpoch_ = atlas.epoch();
  }
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  // Clamping comes first, so sizes outside the range share one entry. For code point 65 at 16
  // pixels the key is 65 * 65536 + 16 = 4259856.
  const uint64_t key = (uint64_t(codepoint) << 16) | uint64_t(pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  const float scale = emScale_ * pixelSize;
  const int index = GlyphIndex(codepoint);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(info_.get(), index, scale, scale, &x0, &y0, &x1, &y1);
  Glyph glyph;
  const int w = x1 - x0, h = y1 - y0;
  // A glyph with no ink, such as a space, gets no atlas cell but is still cached below.
  if (w > 0 && h > 0) {
    std::vector<uint8_t> coverage(size_t(w) * h);
    stbtt_MakeGlyphBitmap(info_.get(), coverage.data(), w, h, w, scale, scale, index);
    // stb writes top row first; the atlas cell stores it the same way and the quad maps
    // its top edge to the cell's first row.
    glyph.cell = atlas.Add(w, h, coverage.data());
    // The new cell already belongs to the restarted atlas, so only the older entries are dropped
    // and this glyph is stored under the new epoch.
    if (atlasEpoch_ != atlas.epoch()) {  // the add restarted the atlas
      glyphs_.clear();
      atlasEpoch_ = atlas.epoch();
    }
  }
  glyph.offsetX = float(x0);
  // stb's y runs downward and Glyph's runs upward, so the bottom edge changes sign: a glyph
  // reaching 3 pixels below the baseline has y1 = 3 and offsetY = -3.
  glyph.offsetY = float(-y1);
  // The reference survives later insertions into the map but not a clear, so it must not be kept
  // across another GetGlyph call, which may restart the atlas.
  return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace engine
