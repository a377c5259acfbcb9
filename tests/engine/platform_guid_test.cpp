#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/platform/guid.h"
#include "engine/platform/random.h"

namespace engine {
namespace {

TEST(GuidTest, NewGuidsAreVersion4InTheStandardForm) {
  const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string text = Guid::NewGuid().ToString();
    ASSERT_TRUE(std::regex_match(text, form)) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 1000u);
  // Seeding the game's random source does not repeat identifiers.
  Random::InitState(1);
  const Guid a = Guid::NewGuid();
  Random::InitState(1);
  EXPECT_NE(Guid::NewGuid(), a);
}

TEST(GuidTest, ParsesTheStandardFormOnly) {
  const Guid g = Guid::NewGuid();
  EXPECT_EQ(Guid::Parse(g.ToString()), g);
  const auto upper = Guid::Parse("0123ABCD-89ab-4cde-8f01-23456789abcd");
  ASSERT_TRUE(upper);
  EXPECT_EQ(upper->ToString(), "0123abcd-89ab-4cde-8f01-23456789abcd");
  EXPECT_EQ(upper->ToHex(), "0123abcd89ab4cde8f0123456789abcd");
  for (const char* bad : {"", "0123abcd89ab4cde8f0123456789abcd", "0123abcd-89ab-4cde-8f01-23456789abc",
                          "0123abcd-89ab-4cde-8f01-23456789abcde", "0123abcd_89ab-4cde-8f01-23456789abcd",
                          "0123abcg-89ab-4cde-8f01-23456789abcd", "{123abcd-89ab-4cde-8f01-23456789abcd}"})
    EXPECT_FALSE(Guid::Parse(bad)) << bad;
}

}  // namespace
}  // namespace engine
