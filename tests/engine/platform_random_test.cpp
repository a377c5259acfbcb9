#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "engine/platform/random.h"
#include "engine/platform/random_generator.h"

namespace engine {
namespace {

TEST(RandomTest, IntRangeExcludesMaxAndCollapsesEmptyRanges) {
  Random::InitState(7);
  struct Case {
    int min, max, lowest, highest;
  };
  const Case cases[] = {
      {0, 3, 0, 2}, {-2, 2, -2, 1}, {5, 6, 5, 5}, {4, 4, 4, 4}, {9, 1, 9, 9}, {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(c.min, c.max));
    EXPECT_EQ(*seen.begin(), c.lowest);
    EXPECT_EQ(*seen.rbegin(), c.highest);
    EXPECT_EQ(seen.size(), size_t(int64_t(c.highest) - c.lowest + 1)) << "every value is reachable";
  }
  for (int i = 0; i < 1000; ++i) {
    const int v = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
  }
}

TEST(RandomTest, FloatRangeStaysWithinBothEndsInEitherOrder) {
  Random::InitState(11);
  struct Case {
    float min, max;
  };
  const Case cases[] = {{0.f, 1.f}, {-5.f, 5.f}, {0.1f, 0.3f}, {2.f, 2.f}, {3.f, -1.f}};
  for (const Case& c : cases) {
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    float seenLo = hi, seenHi = lo;
    for (int i = 0; i < 5000; ++i) {
      const float v = Random::Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seenLo = std::min(seenLo, v);
      seenHi = std::max(seenHi, v);
    }
    EXPECT_LT(seenLo, lo + (hi - lo) * 0.01f + 1e-6f);
    EXPECT_GT(seenHi, hi - (hi - lo) * 0.01f - 1e-6f);
  }
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
  }
}

TEST(RandomTest, TheSameSeedGivesTheSameSequenceEverywhere) {
  // Pinned: level layouts and tests depend on these numbers not changing with the library.
  Random::InitState(42);
  const uint32_t first[] = {Random::Next(), Random::Next(), Random::Next()};
  Random::InitState(42);
  for (uint32_t expected : first) EXPECT_EQ(Random::Next(), expected);
  Random::InitState(42);
  EXPECT_EQ(Random::Next(), 4076870683u);
  EXPECT_EQ(Random::Range(0, 100), 68);
  Random::InitState(43);
  EXPECT_NE(Random::Next(), first[0]);
}

TEST(RandomTest, AGeneratorKeepsItsOwnSequenceBesideTheGlobalOne) {
  RandomGenerator a(42), b(42);
  Random::InitState(42);
  EXPECT_EQ(a.Next(), 4076870683u);  // the same algorithm and seeding as the global source
  EXPECT_EQ(Random::Next(), 4076870683u);
  for (int i = 0; i < 10; ++i) Random::Next();
  EXPECT_EQ(b.Next(), 4076870683u);  // drawing elsewhere leaves it alone
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  RandomGenerator c(1505 + 3), d(1505 + 3);
  EXPECT_EQ(c.NextDouble(), d.NextDouble());
  for (int i = 0; i < 5000; ++i) {
    const double u = c.NextDouble();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
  a.InitState(42);
  EXPECT_EQ(a.Next(), 4076870683u);
}

TEST(RandomTest, UnitShapes) {
  Random::InitState(3);
  for (int i = 0; i < 1000; ++i) {
    const Vector2 c = Random::insideUnitCircle();
    ASSERT_LE(glm::length(c), 1.0f + 1e-6f);
    const Vector3 s = Random::insideUnitSphere();
    ASSERT_LE(glm::length(s), 1.0f + 1e-6f);
    const Vector3 on = Random::onUnitSphere();
    ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace engine
