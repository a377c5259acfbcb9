#include "engine/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine {
namespace {

// Each pixel a distinct colour, from its position.
std::unique_ptr<Texture> Numbered(int width, int height) {
  auto t = std::make_unique<Texture>(width, height, "numbered");
  auto& px = t->EditPixels();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &px[(size_t(y) * width + x) * 4];
      p[0] = uint8_t(10 + x), p[1] = uint8_t(20 + y), p[2] = 7, p[3] = uint8_t(100 + x + y);
    }
  return t;
}

const uint8_t* AtlasPixel(int x, int y) {
  const Texture& atlas = GlyphAtlas::Shared().texture();
  return &atlas.pixels()[(size_t(y) * atlas.width() + x) * 4];
}

const uint8_t* PicturePixel(const Texture& t, int x, int y) {
  return &t.pixels()[(size_t(y) * t.width() + x) * 4];
}

TEST(GlyphAtlasTest, PlacedPictureKeepsItsPixelsInsideARimOfItsEdges) {
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  auto picture = Numbered(3, 2);
  const GlyphAtlas::Cell* placed = atlas.Place(*picture);
  ASSERT_NE(placed, nullptr);
  const GlyphAtlas::Cell cell = *placed;
  EXPECT_EQ(cell.width, 3);
  EXPECT_EQ(cell.height, 2);
  // Every atlas pixel from one outside the cell to one past it reads the nearest picture pixel.
  for (int y = -1; y <= 2; ++y)
    for (int x = -1; x <= 3; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      const uint8_t* want = PicturePixel(*picture, std::clamp(x, 0, 2), std::clamp(y, 0, 1));
      const uint8_t* got = AtlasPixel(cell.x + x, cell.y + y);
      EXPECT_EQ(std::vector<uint8_t>(got, got + 4), std::vector<uint8_t>(want, want + 4));
    }
  // Placing again finds the same cell; changed pixels are not found until placed again.
  EXPECT_EQ(atlas.Place(*picture)->x, cell.x);
  ASSERT_NE(atlas.Find(*picture), nullptr);
  picture->EditPixels()[0] = 99;
  EXPECT_EQ(atlas.Find(*picture), nullptr);
  const GlyphAtlas::Cell* again = atlas.Place(*picture);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->x, cell.x);
  EXPECT_EQ(AtlasPixel(cell.x, cell.y)[0], 99);
  EXPECT_NE(atlas.Find(*picture), nullptr);
}

TEST(GlyphAtlasTest, PicturesTooLargeAndTheAtlasItselfAreNotPlaced) {
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  auto wide = Numbered(GlyphAtlas::kMaxPicture + 1, 4);
  auto empty = std::make_unique<Texture>(0, 0);
  EXPECT_EQ(atlas.Place(*wide), nullptr);
  EXPECT_EQ(atlas.Find(*wide), nullptr);
  EXPECT_EQ(atlas.Place(*empty), nullptr);
  EXPECT_EQ(atlas.Place(atlas.texture()), nullptr);
  // A texture made where a placed one was is a different picture.
  auto first = Numbered(2, 2);
  ASSERT_NE(atlas.Place(*first), nullptr);
  first.reset();
  auto second = Numbered(2, 2);
  EXPECT_EQ(atlas.Find(*second), nullptr);
}

TEST(GlyphAtlasTest, WhiteUvSamplesOnlyOpaqueWhiteTexels) {
  const GlyphAtlas& atlas = GlyphAtlas::Shared();
  const Vector2 uv = atlas.WhiteUV();
  const int cx = int(uv.x * atlas.texture().width()), cy = int(uv.y * atlas.texture().height());
  // Bilinear filtering at the point reads the four texels around it.
  for (const auto& [x, y] : {std::pair{cx - 1, cy - 1}, {cx, cy - 1}, {cx - 1, cy}, {cx, cy}}) {
    const uint8_t* p = AtlasPixel(x, y);
    EXPECT_EQ(std::vector<uint8_t>(p, p + 4), (std::vector<uint8_t>{255, 255, 255, 255})) << x << "," << y;
  }
}

TEST(GlyphAtlasTest, GrowingDoublesOneSideAndKeepsCellsWhereTheyWere) {
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  auto first = Numbered(GlyphAtlas::kMaxPicture, GlyphAtlas::kMaxPicture);
  const GlyphAtlas::Cell cell = *atlas.Place(*first);
  const int width = atlas.texture().width(), height = atlas.texture().height();
  const uint64_t generation = atlas.generation();
  std::vector<std::unique_ptr<Texture>> more;
  while (atlas.generation() == generation && more.size() < 64) {
    more.push_back(Numbered(GlyphAtlas::kMaxPicture, GlyphAtlas::kMaxPicture));
    ASSERT_NE(atlas.Place(*more.back()), nullptr);
  }
  ASSERT_NE(atlas.generation(), generation);
  if (height > width) {
    EXPECT_EQ(atlas.texture().width(), width * 2);
    EXPECT_EQ(atlas.texture().height(), height);
  } else {
    EXPECT_EQ(atlas.texture().width(), width);
    EXPECT_EQ(atlas.texture().height(), height * 2);
  }
  ASSERT_NE(atlas.Find(*first), nullptr);
  EXPECT_EQ(atlas.Find(*first)->x, cell.x);
  EXPECT_EQ(atlas.Find(*first)->y, cell.y);
  const uint8_t* p = AtlasPixel(cell.x + 5, cell.y + 7);
  EXPECT_EQ(p[0], 15);
  EXPECT_EQ(p[1], 27);
}

}  // namespace
}  // namespace engine
