/*
 * Checks how an argument list becomes options, and how a bad one becomes a message and exit code
 * 2. Parse() calls the parser alone and hands back the options or the error, while RunMain() goes
 * through the program's entry point and captures stderr. Both put a program name in front, so the
 * tests list only the flags. Scene lookup by name is tested on its own and through the entry
 * point.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/testing/app.h"
#include "engine/testing/command_line.h"
#include "storage_temp_folder.h"

namespace engine {
namespace {

// A caller that passes no error pointer isn't told of a failed parse and sees only the option
// values. With one, an empty string means success.
CommandLine Parse(std::vector<std::string> args, std::string* error = nullptr) {
  args.insert(args.begin(), "shopfloor");
  CommandLine out;
  std::string why;
  const bool ok = ParseCommandLine(args, out, why);
  if (error) *error = ok ? "" : why;
  return out;
}

TEST(CommandLineTest, FlagsFillTheOptions) {
  // The seed is 2^32 - 1, the largest that is accepted; one more is refused in the table of bad
  // usage. The screenshot flag passes here because --frames is given too.
  const CommandLine c = Parse({"--headless", "--frames", "600", "--data-dir", "/tmp/x", "--seed",
                               "4294967295", "--screenshot", "a.png", "--scene", "Game", "--size", "1280x720",
                               "--timing", "--gles"});
  EXPECT_TRUE(c.options.headless);
  EXPECT_EQ(c.options.frames, 600);
  EXPECT_EQ(c.options.dataDir, "/tmp/x");
  EXPECT_EQ(c.options.seed, 4294967295u);
  EXPECT_EQ(c.options.screenshot, "a.png");
  EXPECT_EQ(c.options.scene, "Game");
  EXPECT_EQ(c.options.window.width, 1280);
  EXPECT_EQ(c.options.window.height, 720);
  EXPECT_TRUE(c.options.timing);
  EXPECT_TRUE(c.options.window.gles);
  EXPECT_FALSE(c.help);
  const CommandLine game = Parse({"--level", "14", "--debug-keys"});
  EXPECT_EQ(game.options.launch.level, 14);
  EXPECT_TRUE(game.options.launch.debugKeys);

  const CommandLine defaults = Parse({});
  EXPECT_FALSE(defaults.options.headless);
  // Zero can only mean that the flag was absent, since "--frames 0" is itself an error.
  EXPECT_EQ(defaults.options.frames, 0);
  EXPECT_TRUE(defaults.options.dataDir.empty());
  EXPECT_FALSE(defaults.options.seed);
  EXPECT_TRUE(defaults.options.scene.empty());
  EXPECT_EQ(defaults.options.window.width, 540);
  EXPECT_FALSE(defaults.options.timing);
  EXPECT_FALSE(defaults.options.launch.level);
  EXPECT_FALSE(defaults.options.launch.debugKeys);
  EXPECT_FALSE(defaults.options.window.gles);
  EXPECT_EQ(defaults.options.scenes.size(), 4u);
  EXPECT_TRUE(Parse({"--help"}).help);
}

TEST(CommandLineTest, BadUsageNamesTheFlag) {
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  };
  // A word after a flag that takes a value is read as that value even if it starts with a dash:
  // "-5" gives a complaint about --frames, not about an unknown flag. An empty scene name and a
  // missing one have different messages.
  const Case cases[] = {
      {{"--bogus"}, "unknown flag \"--bogus\""},
      {{"-x"}, "unknown flag \"-x\""},
      {{"stray"}, "unexpected argument \"stray\""},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a positive whole number, got \"ten\""},
      {{"--frames", "0"}, "--frames needs a positive whole number"},
      {{"--frames", "-5"}, "--frames needs a positive whole number"},
      {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
      {{"--seed", "1.5"}, "--seed needs a whole number"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
      {{"--script", "/nonexistent/steps.txt"}, "cannot read script /nonexistent/steps.txt"},
      {{"--scene"}, "--scene needs a value"},
      {{"--scene", ""}, "--scene needs a scene name"},
      {{"--size", "1280"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "0x720"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "1280x-1"}, "--size needs WIDTHxHEIGHT"},
      {{"--level"}, "--level needs a value"},
      {{"--level", "0"}, "--level needs a level number from 1, got \"0\""},
      {{"--level", "-3"}, "--level needs a level number from 1"},
      {{"--level", "two"}, "--level needs a level number from 1, got \"two\""},
      {{"--level", "2.5"}, "--level needs a level number from 1"},
  };
  for (const Case& c : cases) {
    std::string error;
    Parse(c.args, &error);
    // A parse that wrongly succeeds leaves the error empty, so the search fails and the case is
    // caught here too.
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.args[0] << " gave: \"" << error << "\"";
  }
}

// Runs the executable's entry point and collects what it writes to stderr.
int RunMain(std::vector<std::string> args, std::string& stderrText) {
  args.insert(args.begin(), "shopfloor");
  std::ostringstream captured;
  // std::cerr writes into the local stream until its old buffer is put back. That must happen
  // before the function returns, or cerr would be left pointing at a destroyed buffer.
  std::streambuf* old = std::cerr.rdbuf(captured.rdbuf());
  const int code = App::Main(args);
  std::cerr.rdbuf(old);
  stderrText = captured.str();
  return code;
}

TEST(CommandLineTest, BadFlagExitsWithCodeTwo) {
  std::string err;
  EXPECT_EQ(RunMain({"--headless", "--fast"}, err), 2);
  EXPECT_NE(err.find("unknown flag \"--fast\""), std::string::npos) << err;
  EXPECT_EQ(RunMain({"--headless", "--level", "0"}, err), 2);
  EXPECT_NE(err.find("--level needs a level number"), std::string::npos) << err;
}

TEST(CommandLineTest, SceneIsFoundByNameIgnoringCase) {
  const SceneCatalog scenes = DefaultScenes();
  ASSERT_NE(FindScene(scenes, "metastore"), nullptr);
  EXPECT_EQ(FindScene(scenes, "metastore")->buildIndex, 3);
  // The whole name must match: "Meta" is only the start of "MetaStore".
  EXPECT_EQ(FindScene(scenes, "Meta"), nullptr);
}

TEST(CommandLineTest, UnknownSceneExitsWithCodeTwoListingTheScenes) {
  std::string err;
  // The flags are well formed and only the name is unknown, yet the exit code is the one for bad
  // usage.
  EXPECT_EQ(RunMain({"--headless", "--frames", "1", "--scene", "nowhere"}, err), 2);
  EXPECT_NE(err.find("no scene is named \"nowhere\"; the scenes are Splash Core Game MetaStore"), std::string::npos)
      << err;
}

TEST(CommandLineTest, BadScriptLineExitsWithCodeTwoNamingFileAndLine) {
  testing::TempFolder folder("bad-script");
  const std::string file = (folder / "steps.txt").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // program reads it.
  std::ofstream(file) << "# warm up\nwait 1\ntap\n";
  std::string err;
  EXPECT_EQ(RunMain({"--headless", "--script", file}, err), 2);
  EXPECT_NE(err.find(file + ":3: tap needs an object name"), std::string::npos) << err;
}

}  // namespace
}  // namespace engine
