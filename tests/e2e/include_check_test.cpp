/*
 * Runs the include checker as a child process against a made-up source tree and checks which
 * includes it lets through. The fixture builds the tree, Check writes one source file into a
 * module's folder and runs the checker on it with the grants of the case. A pass must give exit
 * code 0 and a stamp file; a refusal must give 1, no stamp, and a message with file and line. The
 * first test walks a table of single rulings, the second puts several refusals in one file.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/child_process.h"

namespace {

namespace fs = std::filesystem;

// A small src/ tree with one header in each of the folders a case may reach for.
class IncludeCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "shopfloor-includes-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    // Creating these headers also creates the module folders that Check writes into, such as
    // src/core and src/minigames/shop. A case for a module without a header here needs its folder
    // made first, as opening checked.cpp does not create one.
    for (const char* header : {"engine/scene/scene.h", "core/game_manager.h", "framework/sub_game.h",
                               "minigames/sort/sort_game.h", "minigames/shop/shop_item.h",
                               "minigames/cashier/tutorial_hand.h", "minigames/cashier/cashier_game.h"}) {
      fs::create_directories((src() / header).parent_path());
      std::ofstream(src() / header) << "#pragma once\n";
    }
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path src() const { return root / "src"; }

  // Checks one file of `module` holding `text`, allowed what `extra` grants.
  e2e::ChildResult Check(const std::string& module, const std::string& text, std::vector<std::string> extra) {
    const fs::path file = src() / module / "checked.cpp";
    std::ofstream(file) << text;
    // The first entry is the program to run. The grants follow the fixed options and the file to
    // check comes last.
    std::vector<std::string> args{INCLUDE_CHECK_EXECUTABLE, "--src", src().string(), "--module", module,
                                  "--stamp", (root / "stamp").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(file.string());
    return e2e::RunChild(args, root / "output.txt");
  }
  fs::path root;
};

// One ruling: module is both the folder under src the file is put in and the name given to
// --module, and refusal is a part of the output to look for, not the whole of it.
struct Case {
  const char* what;
  const char* module;
  std::string text;
  std::vector<std::string> extra;
  const char* refusal;  // nullptr when the file passes
};

TEST_F(IncludeCheck, RefusesWhatTheLayerDoesNotAllowNamingFileAndLine) {
  // Three grants are whole folders and the last is a single header. That is why tutorial_hand.h
  // passes in the cases below while cashier_game.h, from the same folder, is refused.
  const std::vector<std::string> miniGame{"--allow", "engine", "--allow", "core", "--allow", "framework",
                                          "--allow", "minigames/cashier/tutorial_hand.h"};
  const Case cases[] = {
      {"the layer below", "core", "#include <vector>\n#include \"engine/scene/scene.h\"\n", {"--allow", "engine"},
       nullptr},
      {"the layer above", "core", "#include \"engine/scene/scene.h\"\n#include \"framework/sub_game.h\"\n",
       {"--allow", "engine"}, "src/core/checked.cpp:2: error: core may not include \"framework/sub_game.h\""},
      {"its own folder, beside the file", "minigames/shop", "#include \"shop_item.h\"\n", miniGame, nullptr},
      {"another mini-game", "minigames/shop", "  #  include \"minigames/sort/sort_game.h\"\n", miniGame,
       "src/minigames/shop/checked.cpp:1: error: minigames/shop may not include \"minigames/sort/sort_game.h\""},
      {"another mini-game, by a relative path", "minigames/shop", "\n#include \"../sort/sort_game.h\"\n", miniGame,
       "checked.cpp:2: error: minigames/shop may not include \"../sort/sort_game.h\""},
      {"the checkout's shared header", "minigames/shop", "#include \"minigames/cashier/tutorial_hand.h\"\n",
       miniGame, nullptr},
      {"the checkout's own game", "minigames/shop", "#include \"minigames/cashier/cashier_game.h\"\n", miniGame,
       "may not include \"minigames/cashier/cashier_game.h\""},
      {"an engine library outside the engine", "core", "#include <SDL2/SDL.h>\n", {"--allow", "engine"},
       "src/core/checked.cpp:1: error: only the engine includes SDL2/SDL.h"},
      {"an engine library inside the engine", "engine", "#include <btBulletDynamicsCommon.h>\n",
       {"--engine-libraries"}, nullptr},
  };
  for (const Case& c : cases) {
    // The cases share one root, so a stamp left by a passing case would fail the next refusal and
    // let a later pass go unproved.
    fs::remove(root / "stamp");
    const e2e::ChildResult r = Check(c.module, c.text, c.extra);
    if (c.refusal) {
      EXPECT_EQ(r.exitCode, 1) << c.what;
      EXPECT_NE(r.output.find(c.refusal), std::string::npos) << c.what << ": " << r.output;
      EXPECT_FALSE(fs::exists(root / "stamp")) << c.what;
    } else {
      EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.output;
      EXPECT_TRUE(fs::exists(root / "stamp")) << c.what;
    }
  }
}

TEST_F(IncludeCheck, ReportsEveryRefusedLineOfAFile) {
  // Each line breaks the rules in its own way: a layer that was not granted, an engine library
  // outside the engine, and a mini-game's header. The checker must go on after the first, and the
  // exit code stays 1 however many lines it refuses.
  const e2e::ChildResult r =
      Check("core", "#include \"framework/sub_game.h\"\n#include <imgui.h>\n#include \"minigames/sort/sort_game.h\"\n",
            {"--allow", "engine"});
  EXPECT_EQ(r.exitCode, 1);
  for (const char* line : {"checked.cpp:1:", "checked.cpp:2:", "checked.cpp:3:"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << " in " << r.output;
}

}  // namespace
