#include <gtest/gtest.h>

#include "core/data_manager.h"
#include "engine/input/key_code.h"
#include "engine/scene/find.h"
#include "framework/sub_game/sub_game.h"
#include "framework/ui/in_game_panel.h"
#include "framework/ui/menu_manager.h"
#include "game_support/game_session.h"
#include "game_support/play_end_watch.h"

namespace game_test {
namespace {

using Pelko::Runtime::DataManager;

// The QA shortcuts act only with --debug-keys: a player's keyboard never ends a play.
TEST(DebugKeys, WAndTheRightArrowWinOnlyWithTheFlag) {
  struct Case {
    engine::KeyCode key;
    bool debugKeys;
    int ends;
  };
  const Case cases[] = {{engine::KeyCode::W, true, 1},
                        {engine::KeyCode::W, false, 0},
                        {engine::KeyCode::RightArrow, true, 1},
                        {engine::KeyCode::RightArrow, false, 0},
                        {engine::KeyCode::C, false, 0}};
  for (const Case& c : cases) {
    GameSession game;
    PlayEndWatch watch;
    engine::Simulator& sim = game.Start({c.debugKeys, 3});
    ASSERT_TRUE(game.RunToFirstPlayable());
    ASSERT_TRUE(game.StartLevel());
    const auto* before = Pelko::Runtime::SubGame::current();
    sim.PressKey(c.key);
    sim.PressKey(c.key);  // a second press must not end the play again
    sim.Seconds(2.5);
    EXPECT_EQ(watch.ends(), c.ends) << engine::KeyCodeName(c.key) << (c.debugKeys ? " with" : " without") << " the flag";
    EXPECT_TRUE(watch.EachPlayEndedOnce(c.ends == 0));
    EXPECT_EQ(DataManager::Instance()->GetLevel(), 3 + c.ends);
    EXPECT_EQ(Pelko::Runtime::SubGame::current(), before) << "no key rebuilt the level";
  }
}

// The skip button goes when the play ends, and a late skip (its ad closing during the win's wait)
// cannot win a second level.
TEST(SkipLevel, TheSkipButtonGoesWhenThePlayEndsAndALateSkipWinsNothing) {
  GameSession game;
  PlayEndWatch watch;
  engine::Simulator& sim = game.Start({false, 4});
  ASSERT_TRUE(game.RunToFirstPlayable());
  ASSERT_TRUE(game.StartLevel());
  ASSERT_TRUE(sim.RunUntil([] { return engine::FindGameObject("SkipLevelButton") != nullptr; }, 1));
  ASSERT_TRUE(sim.Tap("WinButton"));
  sim.Frames(2);
  EXPECT_EQ(engine::FindGameObject("SkipLevelButton"), nullptr);
  Pelko::UI::MenuManager::Instance()->GetPanel<Pelko::UI::InGamePanel>()->SkipLevel();
  sim.Seconds(2.5);
  EXPECT_EQ(DataManager::Instance()->GetLevel(), 5);
  EXPECT_EQ(watch.wins(), 1);
  EXPECT_TRUE(watch.EachPlayEndedOnce());
}

}  // namespace
}  // namespace game_test
