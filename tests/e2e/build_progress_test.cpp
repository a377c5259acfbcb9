/*
 * Runs the build-progress script on canned build output and compares both what it prints and what
 * it logs with the exact text expected. Each test works in its own temporary folder, which holds
 * the input, the shown text and the log.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/child_process.h"

namespace {

namespace fs = std::filesystem;

class BuildProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "shopfloor-progress-XXXXXX").string();
    // mkdtemp writes the real name over the X's in the string's own buffer, so the path is usable
    // only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Feeds `buildOutput` to scripts/build-progress as a build would; returns what it showed.
  e2e::ChildResult Show(const std::string& buildOutput) {
    // The unnamed stream closes at the end of the statement, so the whole input is on disk before
    // the child opens it.
    std::ofstream(dir / "in.txt") << buildOutput;
    return e2e::RunChild({SHOPFLOOR_SOURCE_DIR "/scripts/build-progress", (dir / "build.log").string()},
                         dir / "shown.txt", dir / "in.txt");
  }
  // Gives an empty string when there is no log, which fails the comparison below, as every case
  // has some output.
  std::string Log() const {
    std::ifstream in(dir / "build.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

TEST_F(BuildProgress, ShowsEachNewPercentageAndLogsEveryLine) {
  struct Case {
    const char* generator;
    std::string output;
    std::string shown;
  };
  // A percentage that repeats, such as make's second 1%, is shown once. Ninja prints step counts
  // instead, so 1 of 4 becomes 25%. Output with neither shows nothing.
  const Case cases[] = {
      {"make",
       "-- Configuring done\n[  1%] Building CXX object a.o\n[  1%] Building CXX object b.o\n"
       "../a.cpp:3:1: warning: unused\n[ 42%] Linking CXX static library x.a\n[100%] Built target shopfloor\n",
       "building: 1%\nbuilding: 42%\nbuilding: 100%\n"},
      {"ninja", "[1/4] Building CXX object a.o\n[2/4] Building CXX object b.o\n[4/4] Linking CXX executable app\n",
       "building: 25%\nbuilding: 50%\nbuilding: 100%\n"},
      {"nothing to build", "gmake: 'shopfloor' is up to date.\n", ""},
  };
  for (const Case& c : cases) {
    // The cases share one folder, so the previous log goes first and the comparison sees this
    // case's lines alone.
    fs::remove(dir / "build.log");
    const e2e::ChildResult r = Show(c.output);
    EXPECT_EQ(r.exitCode, 0) << c.generator;
    EXPECT_EQ(r.output, c.shown) << c.generator;
    EXPECT_EQ(Log(), c.output) << c.generator << ": the log keeps the whole build output";
  }
}

}  // namespace
