#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "engine/storage/data_folders.h"
#include "game_support/game_session.h"

namespace game_test {
namespace {

// The product on the counter is one of the level's goods that the player owns; owning none of
// them, the level's first. The first cashier level sells apples, bananas, pears and peaches.
TEST(CashierProducts, TheProductIsAnOwnedGoodOfTheLevelOrItsFirst) {
  struct Case {
    std::vector<std::string> owned;
    std::string shown;
  };
  const Case cases[] = {{{"Watermelon", "Pear"}, "Pear"}, {{"Peach"}, "Peach"}, {{"Watermelon"}, "Apple"}};
  for (const Case& c : cases) {
    nlohmann::json record;
    std::ifstream(engine::DataFolders::ReadOnly() / "playerData.json") >> record;
    record["level"] = 2;
    record["unlockedItems"] = c.owned;
    GameSession game;
    game.Prepare();
    game.WriteDataFile("playerData.json", record.dump());
    game.Start();
    ASSERT_TRUE(game.RunToFirstPlayable()) << c.shown;
    const engine::GameObject* place = engine::FindGameObject("Product");
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(place->transform().childCount(), 1u) << c.shown;
    EXPECT_EQ(place->transform().GetChild(0)->gameObject().name().rfind(c.shown, 0), 0u)
        << place->transform().GetChild(0)->gameObject().name();
  }
}

}  // namespace
}  // namespace game_test
