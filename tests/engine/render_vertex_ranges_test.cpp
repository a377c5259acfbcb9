/*
 * Takes and gives back ranges of a fixed capacity, checking which offset is chosen and that free
 * neighbours merge.
 */
#include <gtest/gtest.h>

#include "engine/render/vertex_ranges.h"

namespace engine {
namespace {

TEST(VertexRangesTest, TakesTheLowestRangeThatFitsAndJoinsWhatIsGivenBack) {
  VertexRanges r;
  r.Reset(90);
  EXPECT_EQ(r.Take(30), 0u);
  EXPECT_EQ(r.Take(30), 30u);
  EXPECT_EQ(r.Take(30), 60u);
  EXPECT_EQ(r.Take(1), std::nullopt) << "full";
  r.Give(0, 30);
  r.Give(60, 30);
  EXPECT_EQ(r.used(), 30u);
  EXPECT_EQ(r.Take(35), std::nullopt) << "60 free, but no 35 in one piece";
  EXPECT_EQ(r.Take(5), 0u) << "the lowest that fits";
  // Free are 5 to 30 and 60 to 90; giving back 30 to 60 closes the gap and leaves one piece of 85.
  r.Give(30, 30);
  EXPECT_EQ(r.Take(85), 5u) << "the ranges given back joined with their free neighbours";
  EXPECT_EQ(r.used(), 90u);
  r.Reset(10);
  EXPECT_EQ(r.Take(10), 0u);
  EXPECT_EQ(r.capacity(), 10u);
}

}  // namespace
}  // namespace engine
