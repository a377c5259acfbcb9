/*
 * Checks how a resource path becomes a file name, and how that file becomes a shared record or a
 * logged error. The first test only maps paths and reads no file. The others use a fixture whose
 * data member points the read-only folder at the test data for the length of one test, so they may
 * load by short path.
 */
#include <gtest/gtest.h>

#include "assets_test_support.h"
#include "engine/assets/resources.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

using assets_test::TestConfig;
using assets_test::TestDataFolder;
using assets_test::TestLevel;

TEST(AssetsResources, PathsMapIntoTheReadOnlyFolder) {
  // The folder is static state that outlives the test, so it is saved here and put back at the
  // end.
  const std::filesystem::path saved = DataFolders::ReadOnly();
  DataFolders::SetReadOnly("/opt/shopfloor/assets");
  EXPECT_EQ(Resources::FileOf("Pelko/ConfigData"), "/opt/shopfloor/assets/Pelko/ConfigData.json");
  EXPECT_EQ(Resources::SourceName("Pelko/ConfigData"), "assets/Pelko/ConfigData.json");
  // A trailing slash must not change the source name, which begins with the folder's last part.
  DataFolders::SetReadOnly("/opt/shopfloor/assets/");
  EXPECT_EQ(Resources::SourceName("Prefabs/Coin"), "assets/Prefabs/Coin.json");
  DataFolders::SetReadOnly(saved);
}

class AssetsResourcesFiles : public ::testing::Test {
 protected:
  // Being a member, it is set up before each test body and undone after it, also when an assertion
  // ends the test early.
  assets_test::TestDataScope data;
};

TEST_F(AssetsResourcesFiles, LoadsTypedRecordsOnceAndSharesThem) {
  auto config = Resources::Load<TestConfig>("Pelko/ConfigData");
  ASSERT_TRUE(config.ok()) << config.error();
  EXPECT_EQ((*config)->version, 2);
  EXPECT_FLOAT_EQ((*config)->speed, 1.5f);
  ASSERT_EQ((*config)->levels.size(), 2u);
  EXPECT_EQ((*config)->levels[1], (TestLevel{"Merge", 20, TestLevel::Mode::play}));
  EXPECT_EQ((*config)->prices.at("pear"), 4);
  // Both values point to a record, so equality means the second load returned the same object and
  // not an equal one.
  EXPECT_EQ(Resources::Load<TestConfig>("Pelko/ConfigData").value(), config.value());

  auto json = Resources::LoadJson("Pelko/ConfigData");
  ASSERT_TRUE(json.ok());
  EXPECT_EQ((**json)["levels"][0]["scene"], "Shop");
  // The parsed document is shared in the same way as the typed record.
  EXPECT_EQ(Resources::LoadJson("Pelko/ConfigData").value(), json.value());
}

TEST_F(AssetsResourcesFiles, BadFilesAreLoggedErrorsNamingTheFile) {
  // The first message holds a JSON pointer: /levels/3/reward is the reward of the fourth level.
  // The last two paths are refused for their form, one for its "..", the other for being absolute.
  struct Case {
    const char* path;
    const char* message;
  } cases[] = {
      {"Broken/WrongReward", "data/Broken/WrongReward.json: /levels/3/reward: expected an integer, found a string"},
      {"Broken/Syntax", "data/Broken/Syntax.json: parse error at line 2, column 16: syntax error while parsing "
                        "object key - unexpected ','; expected string literal"},
      {"Pelko/Missing", "data/Pelko/Missing.json: file not found"},
      {"../secrets", "data/../secrets.json: not a resource path (relative to the data folder, without \"..\")"},
      {"/etc/passwd", "data//etc/passwd.json: not a resource path (relative to the data folder, without \"..\")"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the error count below at exactly one per failed load.
    LogCapture log;
    auto config = Resources::Load<TestConfig>(c.path);
    ASSERT_FALSE(config.ok()) << c.path;
    EXPECT_EQ(config.error(), c.message);
    EXPECT_TRUE(log.Contains(c.message)) << c.path;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.path;
  }
}

}  // namespace
}  // namespace engine
