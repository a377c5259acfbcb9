/*
 * Starts the game executable and checks what it prints to the terminal when the start fails, when
 * timing is asked for and when help is. Run adds variables to the inherited environment and
 * catches the output in a file in the test's temporary folder. The failing starts must end with
 * code 1 and a message that tells the user what is wrong, and the asserted text is part of that
 * wording, so changing a message means changing it here too.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/child_process.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The executable started as a person would, its terminal output caught.
class ShopfloorStart : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "shopfloor-start-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  e2e::ChildResult Run(std::vector<std::string> args, std::vector<std::string> extraEnv = {}) {
    args.insert(args.begin(), SHOPFLOOR_EXECUTABLE);
    // The extra variables come first and nothing inherited is dropped, so a name that the test
    // process also has appears twice, with the extra one in front.
    std::vector<std::string> env = std::move(extraEnv);
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    // Each pointer is valid only while its string in env stays put, hence a second pass after env
    // is filled.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    return e2e::RunChild(args, dir / "output.txt", {}, envp.data());
  }
  // Counts line breaks, so a last line without one is not counted.
  static size_t Lines(const std::string& s) { return std::count(s.begin(), s.end(), '\n'); }
  fs::path dir;
};

TEST_F(ShopfloorStart, MissingFoldersStopTheStartWithOneLine) {
  // One plain file serves two cases: named as the data folder itself, and as the parent of a
  // folder that therefore cannot be created.
  std::ofstream(dir / "a-file") << "not a folder\n";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string line;
  };
  const std::string dataDir = (dir / "data").string();
  // The third case names a data folder that can be created, so the assets variable is the only
  // thing wrong with it.
  const Case cases[] = {
      {"a data folder that is a file", {"--headless", "--frames", "5", "--data-dir", (dir / "a-file").string()}, {},
       "the data folder " + (dir / "a-file").string() + " is a file, not a folder"},
      {"a data folder under a file",
       {"--headless", "--frames", "5", "--data-dir", (dir / "a-file" / "saves").string()}, {},
       "cannot create the data folder " + (dir / "a-file" / "saves").string()},
      {"an assets folder that does not exist", {"--headless", "--frames", "5", "--data-dir", dataDir},
       {"SHOPFLOOR_ASSETS=" + (dir / "no-assets").string()},
       "SHOPFLOOR_ASSETS is " + (dir / "no-assets").string() + ", which is not a folder"},
  };
  for (const Case& c : cases) {
    const e2e::ChildResult r = Run(c.args, c.env);
    EXPECT_EQ(r.exitCode, 1) << c.what << ": " << r.output;
    EXPECT_NE(r.output.find(c.line), std::string::npos) << c.what << ": " << r.output;
    // Exactly one line also rules out log lines or a second error around the message.
    EXPECT_EQ(Lines(r.output), 1u) << c.what << ": " << r.output;
  }
  EXPECT_TRUE(fs::is_regular_file(dir / "a-file")) << "the file is left as it was";
}

TEST_F(ShopfloorStart, TimingPrintsItsLineOnceAndHelpSaysWhatItHolds) {
  const e2e::ChildResult r = Run({"--headless", "--frames", "30", "--timing", "--data-dir", (dir / "data").string()});
  EXPECT_EQ(r.exitCode, 0);
  const size_t first = r.output.find("frame times over 30 frames: median ");
  // This has to stop the test on failure: with npos in first, first + 1 would wrap round to 0 and
  // the next search would start from the beginning.
  ASSERT_NE(first, std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("frame times over", first + 1), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("90th percentile"), std::string::npos);

  const e2e::ChildResult help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("median, 90th percentile and"), std::string::npos) << help.output;
}

// Needs a display: run under xvfb-run -a.
TEST_F(ShopfloorStart, AWindowBeyondTheScreenSaysWhatFits) {
  const char* display = std::getenv("DISPLAY");
  // An empty DISPLAY is treated like a missing one. The skip returns from the test at once, so
  // nothing below runs without a display.
  if (!display || !*display) GTEST_SKIP() << "needs a display (scripts/test runs under xvfb-run)";
  // There is no --headless here, as the message under test comes from opening a real window.
  const e2e::ChildResult r =
      Run({"--size", "20000x40000", "--frames", "2", "--data-dir", (dir / "data").string()});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("cannot open a 20000x40000 window"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("; try --size "), std::string::npos) << r.output;
}

}  // namespace
