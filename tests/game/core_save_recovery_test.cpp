#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data_manager.h"
#include "engine/storage/read_file.h"
#include "game_support/game_session.h"

namespace game_test {
namespace {

std::vector<std::filesystem::path> FilesKeptAside(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("playerData.json.bad-")) found.push_back(entry.path());
  return found;
}

// A save the game cannot use never stops it: the file is kept as it was and the player starts
// over at level 1, and the next start is an ordinary returning one.
TEST(SaveRecovery, AnUnusableSaveIsKeptAsideAndTheGameStartsAtLevelOne) {
  const struct {
    const char* what;
    std::string save;
  } cases[] = {
      {"cut off mid-write", R"({"firstOpen":true,"openCount":9,"gold":)"},
      {"wrongly typed", R"({"firstOpen":true,"openCount":9,"gold":"a lot","level":40})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameSession game;
    engine::Simulator& sim = game.Prepare();
    game.WriteDataFile("playerData.json", c.save);
    game.Start();
    ASSERT_TRUE(game.RunToFirstPlayable());
    const auto aside = FilesKeptAside(sim.dataDir());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::ReadFile(aside[0]), c.save);
    EXPECT_TRUE(sim.log().Contains("New User"));
    const nlohmann::json record = nlohmann::json::parse(game.ReadDataFile("playerData.json"));
    EXPECT_EQ(record["level"], 1);
    EXPECT_EQ(record["openCount"], 1);

    engine::Simulator& again = game.Restart();
    ASSERT_TRUE(game.RunToFirstPlayable());
    EXPECT_TRUE(again.log().Contains("Returning User"));
    EXPECT_EQ(FilesKeptAside(again.dataDir()).size(), 1u) << "nothing new is set aside";
  }
}

}  // namespace
}  // namespace game_test
