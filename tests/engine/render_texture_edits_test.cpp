/*
 * Edits textures on the CPU side and checks what they report as changed since an earlier version
 * number. Tests note version() before an edit and pass it to ChangedSince afterwards, which either
 * fills in a region or returns false, meaning the whole texture has to be taken. Resizing counts
 * as a change of everything.
 */
#include <gtest/gtest.h>

#include "engine/render/texture.h"

namespace engine {
namespace {

// What a back end at some version has to take again: the union of the regions edited since, or
// everything when a whole edit happened or too many regions passed to remember them.
TEST(TextureEditsTest, ChangedSinceGivesTheRegionsAfterAVersionOrNothingKnown) {
  Texture t(64, 32, "edits", Texture::Format::Coverage8);
  const uint64_t fresh = t.version();
  t.EditRegion({2, 3, 6, 8});
  const uint64_t afterFirst = t.version();
  t.EditRegion({10, 1, 12, 4});
  struct Case {
    const char* what;
    uint64_t since;
    bool known;
    Texture::Region region;
  };
  // The union takes the smallest x0 and y0 and the largest x1 and y1: {2, 3, 6, 8} with {10, 1,
  // 12, 4} gives {2, 1, 12, 8}.
  const Case cases[] = {
      {"both regions", fresh, true, {2, 1, 12, 8}},
      {"the second only", afterFirst, true, {10, 1, 12, 4}},
      {"a future version", t.version() + 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Texture::Region got;
    ASSERT_EQ(t.ChangedSince(c.since, &got), c.known);
    if (c.known) {
      EXPECT_EQ(got, c.region);
    }
  }
  Texture::Region none;
  ASSERT_TRUE(t.ChangedSince(t.version(), &none));
  // A region that is empty in either direction passes, whatever its coordinates.
  EXPECT_FALSE(none.x1 > none.x0 && none.y1 > none.y0) << "up to date: nothing to take";

  const uint64_t beforeWhole = t.version();
  t.EditPixels();
  Texture::Region got;
  EXPECT_FALSE(t.ChangedSince(beforeWhole, &got)) << "a whole edit";
  const uint64_t afterWhole = t.version();
  for (int i = 0; i < 200; ++i) t.EditRegion({i % 64, 0, i % 64 + 1, 1});
  EXPECT_FALSE(t.ChangedSince(afterWhole, &got)) << "more regions than are remembered";
  // Three versions back covers the edits with i = 197 to 199, at x = 5 to 7, so the union is {5,
  // 0, 8, 1}.
  const uint64_t recent = t.version() - 3;
  ASSERT_TRUE(t.ChangedSince(recent, &got));
  EXPECT_EQ(got, (Texture::Region{197 % 64, 0, 199 % 64 + 1, 1}));
}

TEST(TextureEditsTest, OneChannelTexturesHoldAByteAPixelAndKeepTheirPixelsWhereTheyWereWhenResized) {
  const Texture rgba(4, 3);
  EXPECT_EQ(rgba.pixels().size(), 48u);
  Texture coverage(4, 3, "c", Texture::Format::Coverage8);
  ASSERT_EQ(coverage.pixels().size(), 12u);
  auto& px = coverage.EditPixels();
  for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i + 1);
  const uint64_t before = coverage.version();
  // Going from 4 x 3 to 6 x 2 pads both remaining rows with two zeros and drops the third; merely
  // resizing the buffer would pull 5 and 6 into the first row.
  coverage.Resize(6, 2);
  EXPECT_EQ(coverage.pixels(), (std::vector<uint8_t>{1, 2, 3, 4, 0, 0, 5, 6, 7, 8, 0, 0}));
  Texture::Region changed;
  EXPECT_FALSE(coverage.ChangedSince(before, &changed)) << "everything is to be taken again";
}

}  // namespace
}  // namespace engine
