/*
 * Reads remote values when only the local RemoteData.json can answer. The fixture writes that file
 * into its own assets folder and points the game there before a test asks for anything. The typed
 * getters then look a key up and convert its text, and the caller's default covers a missing key
 * or text that is no number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/remotes.h"
#include "core_fixture.h"
#include "engine/platform/log.h"

namespace core_test {
namespace {

using PelkoSdk::Remotes;

// Remote values without the remote service: the local defaults of RemoteData.
class RemoteValuesTest : public CoreFixture {
 protected:
  // The stream is a temporary, so the file is complete before UseAssets runs. The key "count"
  // appears twice on purpose, to show which element is used.
  RemoteValuesTest() {
    std::filesystem::create_directories(assets_.path() / "Pelko");
    std::ofstream(assets_.path() / "Pelko" / "RemoteData.json") << R"({"remoteElements": [
      {"key": "count", "value": "12"}, {"key": "ratio", "value": "0.75"}, {"key": "on", "value": "1"},
      {"key": "two", "value": "2"}, {"key": "words", "value": "twelve"}, {"key": "empty", "value": ""},
      {"key": "count", "value": "99"}]})";
    UseAssets(assets_.path());
  }
  DataFolder assets_{"remote-assets"};
};

TEST_F(RemoteValuesTest, LocalDefaultsAreReadAsTheAskedType) {
  EXPECT_EQ(Remotes::GetRemoteIntValue("count", -1), 12) << "the first element of a key wins";
  EXPECT_FLOAT_EQ(Remotes::GetRemoteFloatValue("ratio", -1), 0.75f);
  EXPECT_EQ(Remotes::GetRemoteStringValue("words", "x"), "twelve");
  EXPECT_TRUE(Remotes::GetRemoteBoolValue("on", false));
  // The caller's default is true here, so the false result comes from the text "2" and not from
  // the fallback.
  EXPECT_FALSE(Remotes::GetRemoteBoolValue("two", true)) << "a local default is true only as \"1\"";
}

TEST_F(RemoteValuesTest, MissingKeysAndTextsThatAreNoNumbersYieldTheCallersDefault) {
  // Each row has its own defaults, so a value left over from another key cannot pass.
  const struct {
    const char* key;
    int asInt;
    float asFloat;
  } cases[] = {{"missing", 7, 7.5f}, {"words", 8, 8.5f}, {"empty", 9, 9.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Remotes::GetRemoteIntValue(c.key, c.asInt), c.asInt);
    EXPECT_FLOAT_EQ(Remotes::GetRemoteFloatValue(c.key, c.asFloat), c.asFloat);
  }
  EXPECT_EQ(Remotes::GetRemoteStringValue("missing", "fallback"), "fallback");
  EXPECT_TRUE(Remotes::GetRemoteBoolValue("missing", true));
  // "0.75" is not cut down to 0: text that does not read as a whole integer gives the default.
  EXPECT_EQ(Remotes::GetRemoteIntValue("ratio", 4), 4) << "a fraction is no integer";
}

TEST_F(RemoteValuesTest, WithoutRemoteDataEveryReadYieldsTheCallersDefault) {
  std::filesystem::remove(assets_.path() / "Pelko" / "RemoteData.json");
  // Pointing at the folder again after the removal makes the reads below start without the file.
  UseAssets(assets_.path());
  engine::LogCapture log;
  EXPECT_EQ(Remotes::GetRemoteIntValue("count", 3), 3);
  EXPECT_EQ(Remotes::GetRemoteStringValue("count", "s"), "s");
  EXPECT_TRUE(log.Contains("No Defaults available."));
}

}  // namespace
}  // namespace core_test
