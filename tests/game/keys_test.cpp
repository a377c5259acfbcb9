#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/data_manager.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "framework/sub_game/key_object.h"
#include "framework/sub_game/sub_game.h"
#include "game_support/game_session.h"

namespace game_test {
namespace {

// Level 4 is the pyramid, whose stub is won and lost through its buttons.
constexpr int kStubLevel = 4;

// A key collected in a play is counted by a win (and written at once) and lost with a loss.
TEST(Keys, AKeyCountsOnlyWhenThePlayIsWon) {
  struct Case {
    const char* button;
    int keysAfter;
  };
  for (const Case c : {Case{"WinButton", 1}, Case{"LoseButton", 0}}) {
    GameSession game;
    engine::Simulator& sim = game.Start({false, kStubLevel});
    ASSERT_TRUE(game.RunToFirstPlayable());
    ASSERT_TRUE(game.StartLevel());
    auto* key = engine::GameObject::Create("Key")->AddComponent<Pelko::Runtime::KeyObject>();
    sim.Frames(1);
    key->Collected();
    EXPECT_TRUE(Pelko::Runtime::SubGame::current()->gotKey);
    EXPECT_FALSE(key->gameObject().activeSelf());
    EXPECT_NE(engine::FindGameObject("Key 1"), nullptr) << "the HUD shows the key being collected";
    EXPECT_EQ(Pelko::Runtime::DataManager::Instance()->GetKeyCount(), 0) << "not counted yet";
    ASSERT_TRUE(sim.Tap(c.button));
    sim.Frames(2);
    EXPECT_EQ(nlohmann::json::parse(game.ReadDataFile("playerData.json"))["key"], c.keysAfter) << c.button;
  }
}

}  // namespace
}  // namespace game_test
