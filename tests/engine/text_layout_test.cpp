/*
 * Tests text from font metrics and cached glyph bitmaps up to finished layouts with wrapping,
 * alignment, best fit, markup and caret positions. LayoutText does the main work: it takes text,
 * settings and a rect size and returns lines, chars and quads. Heights are measured upwards from
 * the bottom of the rect, so a later line has a smaller baseline. Expected widths are largely
 * measured with PreferredTextSize instead of being written down as numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/font.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"

namespace engine {
namespace {

TextSettings Settings(float size, TextAnchor alignment = TextAnchor::UpperLeft) {
  TextSettings s;
  s.fontSize = size;
  s.alignment = alignment;
  return s;
}

TEST(TextFontTest, DejaVuFacesLoadWithMetrics) {
  for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
    Font& font = Font::Get(style);
    ASSERT_TRUE(font.valid());
    EXPECT_GT(font.Ascent(100), 80);
    // The descent lies below the baseline and is therefore negative.
    EXPECT_LT(font.Descent(100), -10);
    EXPECT_GT(font.Advance(U'W', 100), font.Advance(U'i', 100));
    EXPECT_TRUE(font.HasGlyph(U'ü'));
  }
  EXPECT_GT(Font::Get(FontStyle::Bold).Advance(U'a', 100), Font::Get(FontStyle::Normal).Advance(U'a', 100));
}

TEST(TextFontTest, GlyphBitmapsAreCachedPerPixelSize) {
  Font& font = Font::Get();
  // This reference is used again after a larger glyph has been added, so the cache must not move
  // its entries when it grows.
  const Glyph& small = font.GetGlyph(U'A', 20);
  const Glyph& again = font.GetGlyph(U'A', 20);
  const Glyph& large = font.GetGlyph(U'A', 60);
  EXPECT_EQ(&small, &again);
  EXPECT_GT(large.cell.height, small.cell.height * 2);
  // Coverage lands in the atlas's one channel (sampled as white with that alpha).
  const Texture& atlas = GlyphAtlas::Shared().texture();
  ASSERT_EQ(atlas.format(), Texture::Format::Coverage8);
  int covered = 0;
  // Walks the glyph's cell in the atlas. With one byte per texel the index is y times the atlas
  // width plus x; texels of more than half coverage are counted, which shows that the bitmap was
  // really copied there.
  for (int y = large.cell.y; y < large.cell.y + large.cell.height; ++y)
    for (int x = large.cell.x; x < large.cell.x + large.cell.width; ++x)
      covered += atlas.pixels()[size_t(y) * atlas.width() + x] > 128;
  EXPECT_GT(covered, 50);
}


TEST(TextLayoutTest, WrapsAtSpacesAndSplitsOnlyWordsLongerThanTheLine) {
  const TextSettings s = Settings(20);
  const float wordWidth = PreferredTextSize("alpha", s).x;
  // Room for one word per line (gamma is the widest, two words never fit).
  const TextLayout three = LayoutText("alpha beta gamma", s, {PreferredTextSize("gamma", s).x + 1, 500});
  ASSERT_EQ(three.lines.size(), 3u);
  EXPECT_TRUE(three.fits);
  // These are indices into the text: "alpha " takes 6 characters, so beta starts at 6, and the 5
  // of "beta " put gamma at 11.
  EXPECT_EQ(three.lines[0].first, 0);
  EXPECT_EQ(three.lines[1].first, 6);
  EXPECT_EQ(three.lines[2].first, 11);
  EXPECT_NEAR(three.lines[0].width, wordWidth, 0.01f);  // trailing space not counted
  EXPECT_LT(three.lines[1].baseline, three.lines[0].baseline);

  // There is height to spare, yet the layout counts as not fitting because a word had to be
  // broken. Best fit relies on the same flag to choose a size.
  const TextLayout split = LayoutText("alphabetagamma", s, {wordWidth, 500});
  EXPECT_GT(split.lines.size(), 1u);
  EXPECT_FALSE(split.fits);

  TextSettings noWrap = s;
  noWrap.wrap = false;
  EXPECT_EQ(LayoutText("alpha beta gamma", noWrap, {wordWidth, 500}).lines.size(), 1u);
  // Explicit newlines break lines even with wrapping off, and the last one opens an empty third
  // line.
  EXPECT_EQ(LayoutText("one\ntwo\n", noWrap, {500, 500}).lines.size(), 3u);
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInTheRect) {
  const Vector2 rect{400, 300};
  const float width = PreferredTextSize("Level", Settings(40)).x;
  struct Case {
    TextAnchor anchor;
    float left;
    float top;  // of the block: baseline + ascent
  };
  // The height of the block does not depend on the anchor, so one layout supplies it for all rows
  // of the table.
  const TextLayout probe = LayoutText("Level", Settings(40), rect);
  const float height = probe.extent.y;
  // Tops are measured from the bottom of the rect. An upper block ends at 300, a lower one at its
  // own height, and a middle one at (300 + height) / 2, which is the centre at 150 plus half the
  // block.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, rect.y},
      {TextAnchor::MiddleCenter, (rect.x - width) / 2, (rect.y + height) / 2},
      {TextAnchor::LowerRight, rect.x - width, height},
      {TextAnchor::UpperCenter, (rect.x - width) / 2, rect.y},
      {TextAnchor::MiddleLeft, 0, (rect.y + height) / 2},
  };
  for (const Case& c : cases) {
    const TextLayout l = LayoutText("Level", Settings(40, c.anchor), rect);
    SCOPED_TRACE(static_cast<int>(c.anchor));
    EXPECT_NEAR(l.lines[0].left, c.left, 0.01f);
    EXPECT_NEAR(l.lines[0].baseline + l.ascent, c.top, 0.01f);
    ASSERT_EQ(l.quads.size(), 5u);
    // One unit of slack, because a glyph's bitmap can reach a little past the space it advances.
    EXPECT_GE(l.quads[0].min.x, c.left - 1);
    EXPECT_LE(l.quads[4].max.x, c.left + width + 1);
  }
}

TEST(TextLayoutTest, LineSpacingScalesTheDistanceBetweenBaselines) {
  TextSettings s = Settings(30);
  const TextLayout single = LayoutText("a\nb", s, {300, 300});
  s.lineSpacing = 2;
  const TextLayout twice = LayoutText("a\nb", s, {300, 300});
  const float gap1 = single.lines[0].baseline - single.lines[1].baseline;
  const float gap2 = twice.lines[0].baseline - twice.lines[1].baseline;
  EXPECT_NEAR(gap2, gap1 * 2, 0.01f);
  // With the spacing left at its default, the gap is just the font's line height.
  EXPECT_NEAR(gap1, Font::Get().LineHeight(30), 0.01f);
}

TEST(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  TextSettings s = Settings(14);
  // From here on the size is picked between minSize and maxSize; the 14 set above neither fixes
  // nor caps it.
  s.bestFit = true;
  s.minSize = 10;
  s.maxSize = 80;
  struct Case {
    const char* text;
    Vector2 rect;
  };
  const Case cases[] = {{"You've Failed", {300, 200}}, {"Complete", {1000, 60}}, {"a much longer sentence that wraps", {250, 250}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextLayout l = LayoutText(c.text, s, c.rect);
    EXPECT_TRUE(l.fits);
    EXPECT_GE(l.fontSize, s.minSize);
    EXPECT_LE(l.fontSize, s.maxSize);
    // Proves that the size is the largest possible: the next whole size, laid out with best fit
    // off, must not fit. At the maximum there is no larger size to try.
    if (l.fontSize < s.maxSize) {
      TextSettings bigger = s;
      bigger.bestFit = false;
      bigger.fontSize = l.fontSize + 1;
      EXPECT_FALSE(LayoutText(c.text, bigger, c.rect).fits);
    }
  }
  // Plenty of room: the maximum; no room at all: the minimum, reported as not fitting.
  EXPECT_EQ(LayoutText("Hi", s, {2000, 2000}).fontSize, 80);
  const TextLayout cramped = LayoutText("Loading", s, {5, 5});
  EXPECT_EQ(cramped.fontSize, 10);
  EXPECT_FALSE(cramped.fits);
}

TEST(TextLayoutTest, RichTextColoursRunsAndHidesItsTags) {
  TextSettings s = Settings(20);
  // The alpha of 0.5 also applies to colours from tags, so #FF0000 comes out as red with alpha
  // 0.5.
  s.color = {0.2f, 0.2f, 0.2f, 0.5f};
  // A closing tag returns to the colour around it: d is red again after the white c, and e is back
  // to the base colour.
  const TextLayout l = LayoutText("a<color=#FF0000>b<color=white>c</color>d</color>e", s, {500, 100});
  ASSERT_EQ(l.quads.size(), 5u);
  ASSERT_EQ(l.chars.size(), 5u);
  const Color expected[] = {{0.2f, 0.2f, 0.2f, 0.5f}, {1, 0, 0, 0.5f}, {1, 1, 1, 0.5f}, {1, 0, 0, 0.5f}, {0.2f, 0.2f, 0.2f, 0.5f}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(l.quads[i].color, expected[i]) << i;

  // Unknown tags and markup with rich text off are shown as typed.
  EXPECT_EQ(LayoutText("<i>x</i>", s, {500, 100}).chars.size(), 8u);
  s.richText = false;
  // The text has 3 + 1 + 4 = 8 characters, so a count of 8 means that no tag was taken out.
  EXPECT_EQ(LayoutText("<b>x</b>", s, {500, 100}).chars.size(), 8u);
}

TEST(TextLayoutTest, BoldTagSwitchesFace) {
  const std::vector<StyledChar> chars = ParseRichText(U"a<b>b</b>c", Color::White(), false, true);
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_FALSE(chars[0].bold);
  EXPECT_TRUE(chars[1].bold);
  EXPECT_FALSE(chars[2].bold);
  // Brackets and arrows are ordinary text; a lone closing angle bracket does not make a tag.
  EXPECT_EQ(StripRichText("<color=white>[GameManager]</color> ---> ready"), "[GameManager] ---> ready");
  Color c;
  EXPECT_TRUE(ParseColor("#11223344", c));
  // With eight digits the last pair is the alpha: 0x44 is 68, and 68 / 255 is about 0.267.
  EXPECT_NEAR(c.a, 0x44 / 255.0f, 1e-6f);
  EXPECT_FALSE(ParseColor("#12345", c));
  EXPECT_FALSE(ParseColor("notacolour", c));
}

TEST(TextLayoutTest, CaretPositionsFollowCharactersAndLines) {
  const TextSettings s = Settings(20);
  // The characters are a, b, newline, c, d at 0 to 4. Caret index n stands before character n, so
  // 5 is the end of the text, and the newline has its own entry in chars.
  const TextLayout l = LayoutText("ab\ncd", s, {500, 200});
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.CaretPosition(0), Vector2(0, l.lines[0].baseline));
  EXPECT_NEAR(l.CaretPosition(2).x, l.chars[1].x1, 1e-4f);  // before the newline: end of line one
  EXPECT_EQ(l.CaretPosition(3), Vector2(0, l.lines[1].baseline));
  EXPECT_NEAR(l.CaretPosition(5).x, l.chars[4].x1, 1e-4f);
  // A point beside a line snaps to that line's nearest end. Right of line one gives 2, before the
  // newline, and not 3, which is already the start of line two.
  EXPECT_EQ(l.NearestCaretIndex({l.chars[4].x1 + 50, l.lines[1].baseline}), 5);
  EXPECT_EQ(l.NearestCaretIndex({l.chars[1].x1 + 50, l.lines[0].baseline}), 2);
  EXPECT_EQ(l.NearestCaretIndex({-10, l.lines[1].baseline}), 3);
  // Empty text still has one line, so the caret has a baseline to stand on.
  const TextLayout empty = LayoutText("", s, {500, 200});
  EXPECT_EQ(empty.lines.size(), 1u);
  EXPECT_EQ(empty.CaretPosition(0).x, 0);
  const TextLayout trailing = LayoutText("ab\n", s, {500, 200});
  EXPECT_EQ(trailing.CaretPosition(3), Vector2(0, trailing.lines[1].baseline));
}

TEST(TextLayoutTest, PixelsPerUnitRasterisesLargerButKeepsLayoutUnits) {
  TextSettings s = Settings(20);
  const TextLayout base = LayoutText("H", s, {100, 100});
  s.pixelsPerUnit = 3;
  const TextLayout sharp = LayoutText("H", s, {100, 100});
  ASSERT_EQ(base.quads.size(), 1u);
  ASSERT_EQ(sharp.quads.size(), 1u);
  const Vector2 baseSize = base.quads[0].max - base.quads[0].min;
  const Vector2 sharpSize = sharp.quads[0].max - sharp.quads[0].min;
  // The quad stays the same size in layout units; the slack allows for bitmaps that are whole
  // pixels in size.
  EXPECT_NEAR(sharpSize.y, baseSize.y, 1.5f);
  const Texture& atlas = GlyphAtlas::Shared().texture();
  // The lower edge of a quad has the larger v, hence min minus max. Multiplied by the atlas height
  // this gives the glyph's height in texels.
  const float baseTexels = (base.quads[0].uvMin.y - base.quads[0].uvMax.y) * atlas.height();
  const float sharpTexels = (sharp.quads[0].uvMin.y - sharp.quads[0].uvMax.y) * atlas.height();
  // About three times as many texels are expected; 2.5 leaves room for rounding.
  EXPECT_GT(sharpTexels, baseTexels * 2.5f);
}

TEST(TextLayoutTest, MalformedUtf8StillLaysOut) {
  // 0xff is never valid in UTF-8, and 0xc3 lacks its second byte because b follows. Each bad byte
  // counts as one character, so 1 + 1 + 1 + 1 = 4. The literal is split because \xc3b would be
  // read as one escape.
  const TextLayout l = LayoutText(std::string("a\xff\xc3") + "b", Settings(20), {500, 100});
  EXPECT_EQ(l.chars.size(), 4u);
}

}  // namespace
}  // namespace engine
