/*
 * Checks the static helpers of Pelko without booting a game. Text goes in two steps: a raw setting
 * is split into entries, then one entry is picked by stage or season number and turned into
 * integers. Weighted choices are checked by counting thousands of draws from a seeded generator,
 * and also through the expanded lists. Colour results are compared channel by channel within a
 * small tolerance, because the arithmetic runs in floating point.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/pelko.h"
#include "engine/platform/random.h"

namespace core_test {
namespace {

using Sdk = PelkoSdk::Pelko;

TEST(PelkoRemoteStringsTest, StagesCountFromOneSeasonsFromZero) {
  const std::vector<std::string> entries = Sdk::SplitRawRemoteSettingsStringWithChar('|', "1,2,3|4,5,6");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(Sdk::SplitRawRemoteSettingsStringWithChar('|', "a||b|").size(), 4u) << "empty entries are kept";
  // The same index is put to both readers. Stage 1 reads entries[0], while season 1 reads
  // entries[1], so index 2 is the last stage but already past the last season. Below its first
  // number a stage has no value, whereas a season falls back to the first entry.
  const struct {
    int index;
    std::optional<std::vector<int>> stage, season;
  } cases[] = {
      {-3, std::nullopt, std::vector<int>{1, 2, 3}},
      {0, std::nullopt, std::vector<int>{1, 2, 3}},
      {1, std::vector<int>{1, 2, 3}, std::vector<int>{4, 5, 6}},
      {2, std::vector<int>{4, 5, 6}, std::nullopt},
      {3, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sdk::GetCurrentStageRemote(c.index, entries), c.stage) << "stage " << c.index;
    EXPECT_EQ(Sdk::GetCurrentSeasonRemote(c.index, entries), c.season) << "season " << c.index;
  }
  // Positions inside an entry count from 0, so position 0 of stage 2, {4, 5, 6}, is 4. A position
  // off either end gives -1.
  EXPECT_EQ(Sdk::GetRemoteValueWithId(0, *Sdk::GetCurrentStageRemote(2, entries)), 4);
  EXPECT_EQ(Sdk::GetRemoteValueWithId(3, {7, 8, 9}), -1);
  EXPECT_EQ(Sdk::GetRemoteValueWithId(-1, {7, 8, 9}), -1);
}

TEST(PelkoRemoteStringsTest, APartThatIsNoIntegerReadsAsTheCallersDefault) {
  // The default replaces just the part that fails, so the others keep their positions. A leading
  // space is accepted: " 7" reads as 7.
  EXPECT_EQ(Sdk::GetCurrentStageRemote(1, {"4,x,6, 7"}, 0), (std::vector<int>{4, 0, 6, 7}));
  // Empty text still counts as one part, so the result holds one default and is not an empty list.
  EXPECT_EQ(Sdk::GetCurrentSeasonRemote(0, {""}, -5), (std::vector<int>{-5}));
}

TEST(PelkoWeightedChoiceTest, EachChoiceComesAsOftenAsItsWeight) {
  // The fixed seed makes the draws repeat from run to run, so the tolerances below cannot fail by
  // chance.
  engine::Random::InitState(7);
  std::map<int, int> fromZero, fromOne, fromMap;
  for (int i = 0; i < 4000; ++i) {
    ++fromZero[*Sdk::GetRandomNumberWithPercantageFromZero({0, 3, 1})];
    ++fromOne[*Sdk::GetRandomNumberWithPercantageFromOne({0, 3, 1})];
    ++fromMap[*Sdk::GetRandomNumberWithPercentageFromZeroWithDictionary({{10, 1}, {20, -2}, {30, 1}})];
  }
  // A weight of zero or less takes a choice out of the draw. count() is used because operator[]
  // would insert the missing key.
  EXPECT_EQ(fromZero.count(0), 0u);
  // Weights 3 and 1 share 4000 draws as about 3000 to 1000, a ratio near 3.
  EXPECT_NEAR(double(fromZero[1]) / fromZero[2], 3.0, 0.4);
  EXPECT_EQ(fromOne.count(1), 0u);
  EXPECT_NEAR(double(fromOne[2]) / fromOne[3], 3.0, 0.4);
  EXPECT_EQ(fromMap.count(20), 0u);
  EXPECT_NEAR(double(fromMap[10]) / fromMap[30], 1.0, 0.2);
  // Each index, or map key, is repeated as often as its weight: weight 2 at index 0 gives two
  // zeros, and weight 0 at index 1 gives nothing.
  EXPECT_EQ(Sdk::SetPercentagesList(std::vector<int>{2, 0, 1}), (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(Sdk::SetPercentagesList(std::map<int, int>{{5, 1}, {9, 2}}), (std::vector<int>{5, 9, 9}));
}

TEST(PelkoWeightedChoiceTest, NothingToChooseIsNoChoice) {
  EXPECT_FALSE(Sdk::GetRandomNumberWithPercantageFromZero({}));
  EXPECT_FALSE(Sdk::GetRandomNumberWithPercantageFromOne({0, -1}));
  EXPECT_FALSE(Sdk::GetRandomNumberWithPercentageFromZeroWithDictionary({}));
}

void ExpectColor(const engine::Color& actual, const engine::Color& expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

TEST(PelkoColorTest, ColourArithmetic) {
  // The grey has an alpha of 0.3 to show that desaturating leaves alpha as it was.
  const engine::Color red{1, 0, 0}, black{0, 0, 0}, pink{1, 0.5f, 0.5f}, grey{0.5f, 0.5f, 0.5f, 0.3f};
  // Percentages scale the present value. Pink has saturation 0.5, so 50 percent more makes 0.75
  // and lowers green and blue to 0.25; 300 percent more would make 2 and stops at 1, which is pure
  // red.
  const struct {
    const char* what;
    engine::Color actual, expected;
  } cases[] = {
      {"dark red", Sdk::DarkColor(red, 50), {0.5f, 0, 0}},
      {"dark black", Sdk::DarkColor(black, 50), black},
      {"light pink", Sdk::LightColor({0.5f, 0.25f, 0.25f}, 100), pink},
      {"desaturated pink", Sdk::DeSaturateColor(pink, 100), {1, 1, 1}},
      {"desaturated grey", Sdk::DeSaturateColor(grey, 50), grey},
      {"saturated pink", Sdk::SaturateColor(pink, 50), {1, 0.25f, 0.25f}},
      {"saturation stops at full", Sdk::SaturateColor(pink, 300), red},
      {"saturated red", Sdk::SaturateColor(red, 50), red},
      {"complement of red", Sdk::GetComplimentaryColor(red), {0, 1, 1}},
      {"complement of blue", Sdk::GetComplimentaryColor({0, 0, 1}), {1, 1, 0}},
  };
  for (const auto& c : cases) ExpectColor(c.actual, c.expected, c.what);
  engine::Color second, third;
  // The two partners lie a third of the hue circle apart, which takes red to green and then to
  // blue.
  Sdk::GetTriadColor(red, second, third);
  ExpectColor(second, {0, 1, 0}, "triad second");
  ExpectColor(third, {0, 0, 1}, "triad third");
  EXPECT_FLOAT_EQ(Sdk::Remap(5, 0, 10, 100, 200), 150);
}

}  // namespace
}  // namespace core_test
