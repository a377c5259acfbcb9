/*
 * Boots the whole game and checks how it comes up: the loading screen, the order in which the
 * managers report ready, how a new and a returning user differ, and how a tester's group choice is
 * stored. The results are read from the run's log, from the scene by object name, and from the
 * saved record or the settings store, so the wording of log lines and the names of objects are
 * part of what these tests rely on. Each test has its own GameSession, and the returning user is
 * made by editing the save of a first run and restarting over it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data_manager.h"
#include "core/start_up/pelko_core.h"
#include "core/start_up/test_groups_handler.h"
#include "engine/scene/find.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/sub_game/sub_game.h"
#include "game_support/game_session.h"

namespace game_test {
namespace {

using Pelko::Runtime::DataManager;
using Pelko::Runtime::SubGame;
using Pelko::Runtime::TestGroupsHandler;

// Where in the log a line first appears; npos when it never does.
size_t LineOf(const std::vector<std::string>& lines, const std::string& fragment) {
  // The first match wins, so a message logged more than once is placed by its earliest line.
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(fragment) != std::string::npos) return i;
  return std::string::npos;
}

TEST(StartUp, AFirstStartGoesFromTheSplashThroughTheLoadingScreenToLevelOne) {
  GameSession game;
  engine::Simulator& sim = game.Start();
  ASSERT_TRUE(sim.RunUntil([] { return engine::FindGameObject("DefaultLoadingScreen(Clone)") != nullptr; }, 5))
      << "the loading screen comes up";
  EXPECT_TRUE(sim.log().Contains("Test Group  : 1"));
  // The word grows a dot every half second.
  auto* word = engine::FindGameObject("Loading Text")->GetComponent<engine::Text>();
  // The first sample is taken before any more time passes, so it must be the bare word; the one
  // half a second later must have one dot.
  std::vector<std::string> frames{word->text};
  for (int i = 0; i < 3; ++i) {
    sim.Seconds(0.5);
    // The loading screen may close during these steps and take its text with it, so the pointer is
    // read only while the object can still be found.
    if (engine::FindGameObject("Loading Text")) frames.push_back(word->text);
  }
  EXPECT_EQ(frames.front(), "Loading");
  EXPECT_GE(frames.size(), 2u);
  // EXPECT_GE does not stop the test, so without this guard a single sample would lead to a read
  // past the end of frames.
  if (frames.size() > 1) {
    EXPECT_EQ(frames[1], "Loading.");
  }

  ASSERT_TRUE(game.RunToFirstPlayable());
  EXPECT_EQ(engine::FindGameObject("DefaultLoadingScreen(Clone)"), nullptr) << "the loading screen is gone";
  // Closing it again (as the Loader does when the configuration closed it already) is harmless.
  ASSERT_NE(PelkoSdk::PelkoCore::instance(), nullptr);
  // Errors are compared with the count from before the call, so ones logged earlier in the
  // start-up do not matter here.
  const size_t errors = sim.log().Count(engine::LogLevel::Error);
  PelkoSdk::PelkoCore::instance()->CloseLoadingScreen();
  sim.Frames(2);
  EXPECT_EQ(sim.log().Count(engine::LogLevel::Error), errors);
  const std::vector<std::string> lines = sim.log().Lines();
  const std::vector<std::string> order = {
      "[DataManager]</color> ---> Status : ready",  "[RemoteManager]</color> ---> Status : ready",
      "[AudioManager]</color> ---> Status : ready", "[LevelManager]</color> ---> Status : ready",
      "[GameManager]</color> ---> Status : ready",  "[MenuManager]</color> ---> Status : ready",
      "First playable after"};
  for (size_t i = 1; i < order.size(); ++i) {
    // npos is the largest size_t, so a missing line would seem to come after all others and pass
    // the EXPECT_LT. That is why its presence is asserted first. A missing order[0] needs no such
    // check: as the left-hand side it makes the first comparison fail.
    ASSERT_NE(LineOf(lines, order[i]), std::string::npos) << order[i];
    EXPECT_LT(LineOf(lines, order[i - 1]), LineOf(lines, order[i])) << order[i - 1] << " before " << order[i];
  }
  EXPECT_LT(LineOf(lines, "New User"), LineOf(lines, "[DataManager]</color> ---> Status : ready"));
  // The session's player has a character already, so level 1 comes without the creation screen.
  EXPECT_EQ(engine::FindGameObject("Character Creation"), nullptr);

  const nlohmann::json record = nlohmann::json::parse(game.ReadDataFile("playerData.json"));
  EXPECT_EQ(record["unlockedItems"].size(), 18u);
  EXPECT_EQ(record["level"], 1);
  ASSERT_NE(SubGame::current(), nullptr);
  EXPECT_EQ(SubGame::current()->gameObject().name(), "shop_game");
  EXPECT_NE(engine::FindGameObject("PlayButton"), nullptr) << "level 1 waits for its start";
}

TEST(StartUp, ASecondStartIsAReturningUserWithTheOverworldPlaceOfTheirLevel) {
  GameSession game;
  game.Start();
  ASSERT_TRUE(game.RunToFirstPlayable());
  // The edit goes into the first run's data folder, which Restart then copies for the second run.
  // The level is the only field changed, so the checks below tie the place in the overworld to
  // level 123.
  nlohmann::json record = nlohmann::json::parse(game.ReadDataFile("playerData.json"));
  record["level"] = 123;
  game.WriteDataFile("playerData.json", record.dump());

  // Restart destroys the first simulator, so a reference kept from the first Start would dangle;
  // only the one returned here may be used from now on.
  engine::Simulator& again = game.Restart();
  ASSERT_TRUE(game.RunToFirstPlayable());
  EXPECT_TRUE(again.log().Contains("Returning User"));
  EXPECT_FALSE(again.log().Contains("New User"));
  const DataManager* data = DataManager::Instance();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetLevel(), 123);
  EXPECT_EQ(data->GetBuildingIndex(), 24);
  EXPECT_EQ(data->GetBuildingColorIndex(), 2);
  EXPECT_EQ(data->GetOpenCount(), 2);
}

// A tester forcing the group: Continue waits for a toggle; the chosen group is kept 1-based.
TEST(StartUp, TheForcedSelectionWaitsForAToggleAndKeepsTheChosenGroup) {
  GameSession game;
  engine::Simulator& sim = game.Start();
  // Before the first frame, so before the SDK reports its group.
  engine::FindFirstObjectByType<TestGroupsHandler>(true)->ForceTestGroup = true;
  ASSERT_TRUE(sim.RunUntil([] { return engine::FindGameObject("Selection Panel") != nullptr; }, 5));
  EXPECT_EQ(engine::FindGameObject("Selected Group")->GetComponent<engine::Text>()->text, "Null");

  ASSERT_TRUE(sim.Tap("Continue Button"));
  // Half a second gives a Continue that was wrongly accepted time to close the panel.
  sim.Seconds(0.5);
  EXPECT_NE(engine::FindGameObject("Selection Panel"), nullptr) << "no toggle on: Continue is ignored";
  EXPECT_FALSE(engine::SettingsStore::Instance().HasKey(TestGroupsHandler::_selectedTestGroupSaveKey));

  ASSERT_TRUE(sim.Tap("Toggle B"));
  ASSERT_TRUE(sim.Tap("Continue Button"));
  EXPECT_TRUE(game.RunToFirstPlayable());
  // Toggle B has index 1, and the store keeps index plus one, hence 2.
  EXPECT_EQ(engine::SettingsStore::Instance().GetInt(TestGroupsHandler::_selectedTestGroupSaveKey), 2);
}

TEST(StartUp, SelectingATestGroupChecksTheToggleIndexAndClearsSettingsOnAChange) {
  GameSession game;
  game.Start();
  ASSERT_TRUE(game.RunToFirstPlayable());
  TestGroupsHandler* handler = TestGroupsHandler::Instance();
  ASSERT_NE(handler, nullptr);
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  struct Case {
    int toggle;
    bool taken;
    int stored;         // afterwards; -1: none
    bool keepsOtherKey;  // a setting made before survives
  };
  // The cases run in order over one store, so each begins with the group the last one left.
  // Indexes -1 and 3 are out of range and store nothing. Toggle 1 stores 2, and as there was no
  // group before, nothing is cleared; choosing it again is no change. Toggle 2 turns 2 into 3 and
  // toggle 0 turns 3 into 1, and each of these changes clears the other settings.
  const Case cases[] = {
      {-1, false, -1, true}, {3, false, -1, true}, {1, true, 2, true},
      {1, true, 2, true},    {2, true, 3, false},  {0, true, 1, false},
  };
  for (const Case& c : cases) {
    // Set afresh in every round, because a change of group in the round before may have removed
    // it.
    store.SetInt("another setting", 7);
    EXPECT_EQ(handler->SetSelectedTestGroup(c.toggle), c.taken) << c.toggle;
    EXPECT_EQ(store.GetInt(TestGroupsHandler::_selectedTestGroupSaveKey, -1), c.stored) << c.toggle;
    EXPECT_EQ(store.HasKey("another setting"), c.keepsOtherKey) << c.toggle;
  }
  // The last case chose toggle 0, which is group A.
  EXPECT_EQ(handler->GetSelectedTestGroupName(), "A");
}

}  // namespace
}  // namespace game_test
