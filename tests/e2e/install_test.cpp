/*
 * Installs the build into a temporary prefix with CMake and tests the result as a user would get
 * it. One test looks at the files laid out and the desktop entry, the other plays the installed
 * game headless and reads from its output which data folders it chose. Play strips the variables
 * that would lead the game back to the source tree, so the default folders are really put to the
 * test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/child_process.h"

// POSIX leaves it to the program to declare this null-terminated list of NAME=value strings.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// This build installed under a fresh prefix, as `cmake --install` does for a user.
class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "shopfloor-install-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    prefix = pattern;
    // The build in SHOPFLOOR_BINARY_DIR has to be complete before this runs. Google Test makes a
    // new fixture for each test, so the install is repeated for each, and a failed one stops the
    // test before its body.
    const e2e::ChildResult r = e2e::RunChild(
        {CMAKE_COMMAND, "--install", SHOPFLOOR_BINARY_DIR, "--prefix", prefix.string()}, prefix / "install.txt");
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  void TearDown() override { fs::remove_all(prefix); }

  // The installed game with the environment of the test, less the variables that point it at the
  // source tree, plus `extraEnv`.
  e2e::ChildResult Play(std::vector<std::string> extraEnv = {}) {
    // The inherited copies of the two variables are dropped below, so a value passed in extraEnv
    // is the only one the game sees.
    std::vector<std::string> env = std::move(extraEnv);
    for (char** e = environ; *e; ++e)
      if (!std::string(*e).starts_with("SHOPFLOOR_ASSETS=") && !std::string(*e).starts_with("SHOPFLOOR_SOUNDS="))
        env.emplace_back(*e);
    // The pointers lead into the strings of env, so they are taken only once env has stopped
    // growing, and env must live until RunChild returns. The closing null marks the end of the
    // list.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    return e2e::RunChild({(prefix / "bin" / "shopfloor").string(), "--headless", "--frames", "60", "--data-dir",
                          (prefix / "data").string()},
                         prefix / "output.txt", {}, envp.data());
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
  fs::path prefix;
};

TEST_F(Installed, LaysOutTheGameWithItsDataDesktopEntryAndIcon) {
  for (const char* file : {"bin/shopfloor", "share/shopfloor/assets/scenes", "share/shopfloor/sounds/SFX Groups/groups.json",
                           "share/shopfloor/pictures",
                           "share/icons/hicolor/256x256/apps/shopfloor.png", "share/applications/shopfloor.desktop"})
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  for (const char* recipes : {"share/shopfloor/assets/sounds", "share/shopfloor/assets/pictures"})
    EXPECT_FALSE(fs::exists(prefix / recipes)) << recipes << ": the recipes stay in the source tree";
  std::ifstream desktop(prefix / "share/applications/shopfloor.desktop");
  std::stringstream entry;
  entry << desktop.rdbuf();
  // The line break in the expected text makes the path end the line, so extra arguments after it
  // would fail the check.
  EXPECT_TRUE(Has(entry.str(), "Exec=" + (prefix / "bin" / "shopfloor").string() + "\n")) << entry.str();
  EXPECT_TRUE(Has(entry.str(), "Icon=shopfloor\n")) << entry.str();
}

TEST_F(Installed, RunsOnItsOwnDataAndStillTakesTheAssetsVariable) {
  const fs::path share = prefix / "share" / "shopfloor";
  e2e::ChildResult r = Play();
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "assets " + (share / "assets").string() + ", sounds " + (share / "sounds").string() +
                                ", pictures " + (share / "pictures").string()))
      << r.output;
  EXPECT_FALSE(Has(r.output, "[error]")) << r.output;

  // The literals around SHOPFLOOR_SOURCE_DIR are joined at compile time, which needs the macro to
  // be a string literal. Only the assets folder is redirected, and the comma in the expected text
  // below pins the end of its path.
  r = Play({"SHOPFLOOR_ASSETS=" SHOPFLOOR_SOURCE_DIR "/assets"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "assets " SHOPFLOOR_SOURCE_DIR "/assets,")) << r.output;
}

}  // namespace
