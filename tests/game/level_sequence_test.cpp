#include <gtest/gtest.h>

#include <string>

#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/loop_index.h"
#include "core/sub_games_list.h"
#include "engine/scene/find.h"
#include "engine/ui/text.h"
#include "framework/sub_game/sub_game.h"
#include "game_support/game_session.h"

namespace game_test {
namespace {

using Pelko::Runtime::SubGame;

TEST(LevelSequence, LoopingPicksEntriesByLevelAndWrapsBothWays) {
  struct Case {
    int level;
    size_t count;
    size_t entry;
  };
  const Case cases[] = {{1, 13, 0},  {13, 13, 12}, {14, 13, 0}, {27, 13, 0},  {0, 13, 12},
                        {-1, 13, 11}, {-12, 13, 0}, {-13, 13, 12}, {5, 1, 0}, {2, 2, 1}};
  for (const Case& c : cases) {
    const auto entry = Pelko::Data::LoopIndex(c.level, c.count);
    ASSERT_TRUE(entry) << c.level;
    EXPECT_EQ(*entry, c.entry) << "level " << c.level << " of " << c.count;
  }
  EXPECT_FALSE(Pelko::Data::LoopIndex(1, 0)) << "an empty list has nothing to pick";
  EXPECT_EQ(Pelko::Data::SubGamesList{}.LoopLevelByIndex(3), nullptr);
}

// The level number picks the sub-game, and inside it the level template and colour set, from
// the game's own lists: thirteen kinds; a stub has two level templates and three colour sets, the
// shop six of each.
TEST(LevelSequence, TheLevelPicksSubGameTemplateAndColourSet) {
  struct Case {
    int level;
    const char* subGame;
    int index;  // the sub-game's own level index
    const char* levelId;
    int colourSet;
    const char* spawned;  // the level template's copy under the sub-game
    const char* header;   // the text that shows the global level, and what it shows
    const char* shown;
  };
  const Case cases[] = {
      {1, "shop_game", 1, "shop_game_1", 0, "shop_game_shop_level_1", "Current Level Number", "1"},
      {13, "service_game", 1, "service_game_1", 0, "service_game_stub_level_1", "Level", "Level 13"},
      {14, "shop_game", 2, "shop_game_2", 1, "shop_game_shop_level_2", "Current Level Number", "14"},
      {79, "shop_game", 7, "shop_game_1", 0, "shop_game_shop_level_1", "Current Level Number", "79"},
      {2, "cashier_game", 1, "cashier_game_1", 0, "cashier_game_cashier_level_1", "Level", "Level 2"},
      {28, "cashier_game", 3, "cashier_game_3", 2, "cashier_game_cashier_level_3", "Level", "Level 28"},
  };
  for (const Case& c : cases) {
    GameSession game;
    game.Start({false, c.level});
    ASSERT_TRUE(game.RunToFirstPlayable()) << c.level;
    const SubGame* sub = SubGame::current();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->gameObject().name(), c.subGame) << c.level;
    EXPECT_EQ(sub->spawnIndex, c.index) << c.level;
    EXPECT_EQ(sub->runtimeLevel.data.ID, c.levelId) << c.level;
    EXPECT_EQ(sub->runtimeLevel.colors.background, sub->colors.all[static_cast<size_t>(c.colourSet)].background)
        << c.level;
    EXPECT_EQ(Pelko::Runtime::GameManager::Instance()->subgames.count(), 13);
    const engine::GameObject* header = engine::FindGameObject(c.header);
    ASSERT_NE(header, nullptr) << c.level;
    EXPECT_EQ(header->GetComponent<engine::Text>()->text, c.shown) << "the header shows the global level";
    const engine::GameObject* spawned = engine::FindGameObject(c.spawned);
    ASSERT_NE(spawned, nullptr) << c.spawned;
    EXPECT_EQ(spawned->transform().parent(), &sub->transform());
  }
}

// Level 0 (the left arrow from level 1) plays the last sub-game with its last level template.
TEST(LevelSequence, LevelZeroPlaysTheLastSubGameWithItsLastTemplate) {
  GameSession game;
  game.Start({true, 1});
  ASSERT_TRUE(game.RunToFirstPlayable());
  game.sim().PressKey(engine::KeyCode::LeftArrow);
  game.sim().Frames(2);
  EXPECT_EQ(Pelko::Runtime::DataManager::Instance()->GetLevel(), 0);
  const SubGame* sub = SubGame::current();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->gameObject().name(), "service_game");
  EXPECT_EQ(sub->runtimeLevel.data.ID, "service_game_2");
  EXPECT_EQ(sub->runtimeLevel.colors.background, sub->colors.all.back().background);
}

// Every kind's template exists, loads and plays through to a win with --level: a stub through its
// Win button, a built kind through the QA key.
TEST(LevelSequence, EveryKindIsReachableAndItsStubEndsThePlay) {
  for (int level = 1; level <= 13; ++level) {
    GameSession game;
    engine::Simulator& sim = game.Start({true, level});
    ASSERT_TRUE(game.RunToFirstPlayable()) << level;
    if (level == Pelko::Runtime::GameManager::Instance()->metaGameConfig->metaUnlockLevel) game.VisitMetaStore();
    ASSERT_TRUE(game.StartLevel()) << level;
    if (engine::FindGameObject("Coming Soon Card"))
      ASSERT_TRUE(sim.Tap("WinButton")) << level;
    else
      sim.PressKey(engine::KeyCode::W);
    EXPECT_TRUE(sim.RunUntil([level] { return Pelko::Runtime::DataManager::Instance()->GetLevel() == level + 1; }, 3))
        << level;
  }
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

// A level template that does not load is logged and the sub-game's first template plays instead.
TEST(LevelSequence, ALevelTemplateThatDoesNotLoadFallsBackToTheFirst) {
  GameSession game;
  engine::Simulator& sim = game.Start({false, 1});
  ASSERT_TRUE(game.RunToFirstPlayable());
  SubGame* sub = SubGame::current();
  sub->levels.all[1].template_ = "minigames/shop/no_such_level";
  sub->LoadLevel(14, 13);
  sim.Frames(1);
  EXPECT_TRUE(sim.log().Contains("no_such_level")) << "the failure names the file";
  EXPECT_EQ(sub->runtimeLevel.data.ID, "shop_game_1");
  EXPECT_NE(engine::FindGameObject("shop_game_shop_level_1"), nullptr);
}

}  // namespace
}  // namespace game_test
