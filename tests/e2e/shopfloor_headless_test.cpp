/*
 * Starts the game executable without a window and checks its exit code and the log it leaves in
 * the data folder. RunShopfloor starts the process and waits for it, so the log is read only after
 * the run is over. Between them the tests cover a run ended by its frame count, one ended by a
 * script, and command lines that must be refused with code 2.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/child_process.h"

namespace {

// Runs the game executable with the arguments and returns its exit code (-1 if it did not exit).
int RunShopfloor(std::vector<std::string> args) {
  // The path goes in front because the first entry names the program to start; callers pass only
  // the flags.
  args.insert(args.begin(), SHOPFLOOR_EXECUTABLE);
  return e2e::RunToExit(std::move(args));
}

class ShopfloorHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "shopfloor-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }
  std::filesystem::path dataDir;
};

TEST_F(ShopfloorHeadless, RunsSixHundredFramesAndLogsIntoTheDataFolder) {
  EXPECT_EQ(RunShopfloor({"--headless", "--frames", "600", "--seed", "7", "--data-dir", dataDir.string()}),
            0);
  const std::string log = e2e::ReadAll(dataDir / "shopfloor.log");
  EXPECT_NE(log.find("Shopfloor starting headless"), std::string::npos) << log;
  EXPECT_NE(log.find("stopping after 600 frames"), std::string::npos) << log;
}

TEST_F(ShopfloorHeadless, ScriptQuitEndsTheRunBeforeItsFrames) {
  const std::filesystem::path script = dataDir / "steps.txt";
  std::ofstream(script)
      << "# a short visit\nwait 0.5\nkey escape\ntext hello\ndrag 10 10 200 300 0.2\nquit\n";
  // The frame limit is set far beyond what the script needs, about 0.7 seconds of waiting and
  // dragging, so that quit is what ends the run.
  EXPECT_EQ(RunShopfloor({"--headless", "--frames", "100000", "--script", script.string(), "--data-dir",
                          dataDir.string()}),
            0);
  const std::string log = e2e::ReadAll(dataDir / "shopfloor.log");
  EXPECT_NE(log.find("steps.txt:6: quit"), std::string::npos) << log;
  EXPECT_EQ(log.find("stopping after 100000 frames"), std::string::npos) << log;
}

TEST_F(ShopfloorHeadless, BadFlagExitsWithCodeTwo) {
  EXPECT_EQ(RunShopfloor({"--headless", "--no-such-flag"}), 2);
}

TEST_F(ShopfloorHeadless, SceneFlagStartsTheShowcaseWithoutErrorsAndRefusesUnknownNames) {
  EXPECT_EQ(
      RunShopfloor({"--headless", "--scene", "showcase", "--frames", "30", "--data-dir", dataDir.string()}),
      0);
  // The log is read before the second run, which is given the same data folder, so the searches
  // for errors and warnings concern the showcase alone.
  const std::string log = e2e::ReadAll(dataDir / "shopfloor.log");
  EXPECT_NE(log.find("starting with scene showcase"), std::string::npos) << log;
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
  EXPECT_EQ(log.find("[warn]"), std::string::npos) << log;
  EXPECT_EQ(RunShopfloor({"--headless", "--scene", "nowhere", "--data-dir", dataDir.string()}), 2);
}

}  // namespace
