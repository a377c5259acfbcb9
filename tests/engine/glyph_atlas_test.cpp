/*
 * Exercises the shared glyph atlas: coverage cells copied into one single-channel texture,
 * pictures given a place in the same space, and the counters that tell others what changed. The
 * atlas is one object for the whole process and keeps what earlier tests put in, so the tests
 * compare with a value taken just before or with the returned cell, and not with fixed positions.
 * Small numbered images make a texel from the wrong row or column show up.
 */
#include "engine/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine {
namespace {

uint8_t AtlasTexel(int x, int y) {
  const Texture& atlas = GlyphAtlas::Shared().texture();
  // Rows lie one after another, one byte a texel. The width is read at each call because the atlas
  // can become wider during a test.
  return atlas.pixels()[size_t(y) * atlas.width() + x];
}

// Each texel distinct, from its position.
std::vector<uint8_t> NumberedCoverage(int width, int height) {
  std::vector<uint8_t> coverage(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) coverage[size_t(y) * width + x] = uint8_t(3 * x + 7 * y + 1);
  return coverage;
}

// Each pixel a distinct colour, from its position.
std::unique_ptr<Texture> NumberedPicture(int width, int height) {
  auto t = std::make_unique<Texture>(width, height, "numbered");
  auto& px = t->EditPixels();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &px[(size_t(y) * width + x) * 4];
      // The first byte tells the column and the second the row: the pixel at (2, 1) is 12, 21, 7,
      // 103.
      p[0] = uint8_t(10 + x), p[1] = uint8_t(20 + y), p[2] = 7, p[3] = uint8_t(100 + x + y);
    }
  return t;
}

// Each cell is grown by one texel on all sides, and the grown boxes may touch but not overlap. A
// cell at x = 0 with width 3 therefore needs a neighbour on its right to start at 5 or later,
// unless they are apart vertically.
bool RimsApart(const GlyphAtlas::Cell& a, const GlyphAtlas::Cell& b) {
  return a.x + a.width + 1 <= b.x - 1 || b.x + b.width + 1 <= a.x - 1 || a.y + a.height + 1 <= b.y - 1 ||
         b.y + b.height + 1 <= a.y - 1;
}

TEST(GlyphAtlasTest, HoldsCoverageInOneChannelAndMarksOnlyTheCellChanged) {
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  ASSERT_EQ(atlas.texture().format(), Texture::Format::Coverage8);
  const auto coverage = NumberedCoverage(6, 4);
  // Taken before Add, so that the changed region covers this one cell and nothing from earlier
  // tests.
  const uint64_t before = atlas.texture().version();
  const GlyphAtlas::Cell cell = atlas.Add(6, 4, coverage.data());
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(AtlasTexel(cell.x + x, cell.y + y), coverage[size_t(y) * 6 + x]);
  Texture::Region changed;
  ASSERT_TRUE(atlas.texture().ChangedSince(before, &changed));
  // The right and bottom edges are exclusive: a cell 6 wide ends at cell.x + 6.
  EXPECT_EQ(changed, (Texture::Region{cell.x, cell.y, cell.x + 6, cell.y + 4}));
}

TEST(GlyphAtlasTest, WhiteUvSamplesOnlyOpaqueWhiteTexels) {
  const GlyphAtlas& atlas = GlyphAtlas::Shared();
  const Vector2 uv = atlas.WhiteUV();
  // The point is meant to lie on a corner shared by four texels, so this texel and its neighbours
  // to the left and above are the ones a filtered read mixes.
  const int cx = int(uv.x * atlas.texture().width()), cy = int(uv.y * atlas.texture().height());
  // Bilinear filtering at the point reads the four texels around it.
  for (const auto& [x, y] : {std::pair{cx - 1, cy - 1}, {cx, cy - 1}, {cx - 1, cy}, {cx, cy}})
    EXPECT_EQ(AtlasTexel(x, y), 255) << x << "," << y;
}

// Taller in steps as cells come, then wider; every cell stays where it was with its coverage.
TEST(GlyphAtlasTest, GrowsToWhatItHoldsAndKeepsCellsWhereTheyWere) {
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  constexpr int kSide = 200;
  const auto coverage = NumberedCoverage(kSide, kSide);
  const GlyphAtlas::Cell first = atlas.Add(kSide, kSide, coverage.data());
  const uint64_t epoch = atlas.epoch();
  const Texture* texture = &atlas.texture();
  std::vector<GlyphAtlas::Cell> cells{first};
  int lastHeight = atlas.texture().height();
  bool taller = false;
  // The limit of 400 cells ends the loop if the atlas never widens; the width check after it then
  // fails.
  while (atlas.texture().width() == GlyphAtlas::kInitialWidth && cells.size() < 400) {
    const uint64_t generation = atlas.generation();
    cells.push_back(atlas.Add(kSide, kSide, coverage.data()));
    const GlyphAtlas::Cell& c = cells.back();
    EXPECT_LE(c.x + c.width, atlas.texture().width());
    EXPECT_LE(c.y + c.height, atlas.texture().height());
    EXPECT_EQ(atlas.texture().height() % GlyphAtlas::kHeightStep, 0);
    if (atlas.texture().height() != lastHeight) {
      // Cells keep their texels, but uv is the texel divided by the size: when the height doubles,
      // each v halves. The generation has to change so that stored uvs can be recognised as stale.
      EXPECT_NE(atlas.generation(), generation) << "cells moved in uv space";
      EXPECT_LT(atlas.texture().height(), c.y + c.height + GlyphAtlas::kHeightStep) << "no taller than it needs";
      taller = true;
      lastHeight = atlas.texture().height();
    }
  }
  EXPECT_TRUE(taller);
  EXPECT_EQ(atlas.texture().width(), 2 * GlyphAtlas::kInitialWidth);
  EXPECT_LE(atlas.texture().height(), GlyphAtlas::kMaxSide);
  // Another row of cells needs one texel of spacing and 200 of height, and that must no longer fit
  // under kMaxSide.
  EXPECT_GT(atlas.texture().height() + 1 + kSide, GlyphAtlas::kMaxSide) << "wider only once no shelf fits below";
  EXPECT_EQ(atlas.epoch(), epoch);
  EXPECT_EQ(&atlas.texture(), texture) << "draw lists hold the atlas by address";
  // Widening changes the length of each row in memory, so the first cell is read again at two
  // opposite corners and at a point inside.
  for (const auto& [x, y] : {std::pair{0, 0}, {5, 7}, {kSide - 1, kSide - 1}})
    EXPECT_EQ(AtlasTexel(first.x + x, first.y + y), coverage[size_t(y) * kSide + x]) << x << "," << y;
}

TEST(GlyphAtlasTest, PicturesArePlacedOnceWithRoomForARimAndFoundOnlyWithCurrentPixels) {
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  auto picture = NumberedPicture(3, 2);
  const GlyphAtlas::Cell* placed = atlas.Place(*picture);
  ASSERT_NE(placed, nullptr);
  // Copied by value, so the later comparisons do not depend on what the pointer refers to after
  // further Place calls.
  const GlyphAtlas::Cell cell = *placed;
  EXPECT_EQ(cell.width, 3);
  EXPECT_EQ(cell.height, 2);
  // The cell's width of 3 and one rim texel must fit within the texture, and in the next line its
  // height of 2 and one more.
  EXPECT_LE(cell.x + 4, atlas.texture().width());
  EXPECT_LE(cell.y + 3, atlas.texture().height());
  for (const auto& [key, other] : atlas.pictures())
    EXPECT_TRUE(key == GlyphAtlas::KeyOf(*picture) || RimsApart(cell, other.cell));
  // The coverage under a picture stays empty: the back end sends the picture's own pixels there.
  for (int y = -1; y <= 2; ++y)
    for (int x = -1; x <= 3; ++x) EXPECT_EQ(AtlasTexel(cell.x + x, cell.y + y), 0) << x << "," << y;
  const uint64_t version = atlas.picturesVersion();
  EXPECT_EQ(atlas.Place(*picture)->x, cell.x);
  EXPECT_EQ(atlas.picturesVersion(), version) << "nothing new to send";
  // Changing a pixel makes the placed copy out of date. Find gives nothing until Place is called
  // again, which keeps the same cell but changes the version.
  picture->EditPixels()[0] = 99;
  EXPECT_EQ(atlas.Find(*picture), nullptr);
  const GlyphAtlas::Cell* again = atlas.Place(*picture);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->x, cell.x);
  EXPECT_EQ(again->y, cell.y);
  EXPECT_NE(atlas.picturesVersion(), version) << "the new pixels are to be sent";
  EXPECT_NE(atlas.Find(*picture), nullptr);
}

TEST(GlyphAtlasTest, PicturesItCannotHoldAndTexturesThatWentAreNotFound) {
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  // One texel more than the largest accepted width. The other two refusals are a texture without
  // any area and the atlas's own texture.
  auto wide = NumberedPicture(GlyphAtlas::kMaxPicture + 1, 4);
  auto empty = std::make_unique<Texture>(0, 0);
  for (const Texture* t : std::vector<const Texture*>{wide.get(), empty.get(), &atlas.texture()}) {
    EXPECT_EQ(atlas.Place(*t), nullptr) << t->width() << "x" << t->height();
    EXPECT_EQ(atlas.Find(*t), nullptr);
  }
  auto first = NumberedPicture(2, 2);
  ASSERT_NE(atlas.Place(*first), nullptr);
  // The first texture is freed before the second is made, so the second may get the same address.
  // A lookup by address alone would then return the old cell.
  first.reset();
  auto second = NumberedPicture(2, 2);
  EXPECT_EQ(atlas.Find(*second), nullptr) << "a texture made where a placed one was is a different picture";
}

TEST(GlyphAtlasTest, TheRimRepeatsThePicturesEdge) {
  auto picture = NumberedPicture(3, 2);
  const std::vector<uint8_t> rim = WithRim(*picture);
  // A picture of 3 by 2 with one texel added on each side is 5 by 4, at 4 bytes a pixel: 80 bytes.
  ASSERT_EQ(rim.size(), size_t(5 * 4 * 4));
  for (int y = -1; y <= 2; ++y)
    for (int x = -1; x <= 3; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      // Clamping turns a rim position into the nearest pixel of the picture: (-1, -1) reads (0,
      // 0), and (3, 2) reads (2, 1).
      const uint8_t* want = &picture->pixels()[(size_t(std::clamp(y, 0, 1)) * 3 + std::clamp(x, 0, 2)) * 4];
      // The rim begins at -1 on both axes, so adding 1 maps its first texel to index 0.
      const uint8_t* got = &rim[(size_t(y + 1) * 5 + x + 1) * 4];
      EXPECT_EQ(std::vector<uint8_t>(got, got + 4), std::vector<uint8_t>(want, want + 4));
    }
}

}  // namespace
}  // namespace engine
