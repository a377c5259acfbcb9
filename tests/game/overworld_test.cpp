/*
 * Plays the game in simulation to check the level map, apart from two tests that call the index,
 * day and decoration rules directly. The others start a GameSession, put their own sub-games list
 * into GameManager and go on to the map. Expectations are then read from three places that have to
 * agree: the Overworld with its tiles and markets, the OverworldPanel with its day text and
 * buttons, and the building indices in DataManager. StartWith has to run before OpenMap, because
 * the tiles are built from the list it sets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data_manager.h"
#include "core/game_manager.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/storage/settings_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/sub_game/building.h"
#include "framework/ui/end_game_panel.h"
#include "framework/ui/in_game_panel.h"
#include "framework/ui/menu_manager.h"
#include "game_support/game_session.h"
#include "overworld/overworld.h"
#include "overworld/overworld_panel.h"

namespace game_test {
namespace {

using Pelko::Runtime::DataManager;
using Pelko::Runtime::GameManager;
using Pelko::Runtime::Overworld;
using Pelko::UI::OverworldPanel;

// Nine kinds, the last two without a decoration of their own.
const std::vector<std::string> kNineKinds = {
    "minigames/shop/shop_game",         "minigames/merge/merge_game",
    "minigames/sort/veggie_sort_game",  "minigames/pyramid/pyramid_game",
    "minigames/service/service_game",   "minigames/cart_combine/combineCart_game",
    "minigames/sort/shelf_sort_game",   "minigames/cashier/cashier_game",
    "minigames/commuters/commuters_game"};

OverworldPanel* Panel() { return Pelko::UI::MenuManager::Instance()->GetPanel<OverworldPanel>(); }

// A missing object counts as inactive, so false does not tell a hidden object from an absent one.
// This is the object's own flag; inactive parents do not change it.
bool ActiveSelf(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

// Starts the game at `level` with `kinds` as the sub-games list.
void StartWith(GameSession& game, int level, const std::vector<std::string>& kinds) {
  // A failed ASSERT returns from this helper only, not from the test that called it. The kinds go
  // in last, once the session is playable, so that the map opened later uses them.
  game.Start({false, level});
  ASSERT_TRUE(game.RunToFirstPlayable());
  GameManager::Instance()->subgames.all = kinds;
}

void OpenMap(GameSession& game, double seconds) {
  ASSERT_TRUE(game.sim().Tap("MapButton"));
  game.sim().Seconds(seconds);
}

// The index is level - 1 wrapped into 0 to count - 1, and the day is level / count + 1. They do
// not turn over together: level 9 of 9 is still the last tile, index 8, but already day 2, while
// level 10 returns to index 0 on the same day.
TEST(OverworldRules, CurrentIndexWrapsAndTheDayCountsCycles) {
  struct Case {
    int level, count, cur, day;
  };
  // Level -9 gives -10, which must wrap to 8 where the plain % of C++ would leave -1; its day is
  // -9 / 9 + 1 = 0. A count of 0 cannot be divided by and gives index 0 on day 1.
  const Case cases[] = {{1, 9, 0, 1},   {8, 9, 7, 1},   {9, 9, 8, 2},  {10, 9, 0, 2}, {12, 9, 2, 2},
                        {19, 9, 0, 3},  {0, 9, 8, 1},   {-9, 9, 8, 0}, {14, 13, 0, 2}, {5, 0, 0, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(Overworld::CurrentIndex(c.level, c.count), c.cur) << c.level << " of " << c.count;
    EXPECT_EQ(Overworld::DayNumber(c.level, c.count), c.day) << c.level << " of " << c.count;
  }
}

TEST(OverworldRules, EachKindHasItsDecorationAndOthersTakeTheShop) {
  Overworld world;
  world.shopHex = "shop", world.mergeHex = "merge", world.vegHex = "veg", world.pyramidHex = "pyramid";
  world.serviceHex = "service", world.cartHex = "cart", world.shelfHex = "shelf", world.cleanHex = "clean";
  world.sweepHex = "sweep";
  // The last three rows fall back to the shop: a kind without a decoration, an empty name, and
  // Sweep_game, whose capital shows that the match is case-sensitive.
  const std::pair<const char*, const char*> cases[] = {
      {"shop_game", "shop"},           {"merge_game", "merge"},          {"veggie_sort_game", "veg"},
      {"pyramid_game", "pyramid"},     {"service_game", "service"},      {"combineCart_game", "cart"},
      {"shelf_sort_game", "shelf"},    {"windowCleaning_game", "clean"}, {"sweep_game", "sweep"},
      {"cashier_game", "shop"},        {"", "shop"},                     {"Sweep_game", "shop"}};
  for (const auto& [name, decoration] : cases) EXPECT_EQ(world.DecorationFor(name), decoration) << name;
}

// Level 12 of nine kinds: the third tile of the second cycle.
TEST(Overworld, TheMapOfTheCycleOpensItsTilesInOrderAndPopsTheCurrentOne) {
  GameSession game;
  // The current index is (12 - 1) % 9 = 2, so the cycle covers levels 10 to 18 and the tiles carry
  // those numbers. Tiles 0 to 2 are open, the other six closed.
  StartWith(game, 12, kNineKinds);
  OpenMap(game, 6);
  Overworld* world = Overworld::current();
  ASSERT_NE(world, nullptr);
  ASSERT_EQ(world->hexes.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    const Pelko::Runtime::OverworldHex& tile = *world->hexes[static_cast<size_t>(i)];
    EXPECT_EQ(tile.index, i);
    ASSERT_TRUE(tile.levelText);
    EXPECT_EQ(tile.levelText->text, std::to_string(10 + i)) << "tile " << i;
    EXPECT_EQ(tile.isOpen, i <= 2) << "tile " << i;
    EXPECT_EQ(ActiveSelf(tile.open), i <= 2) << "tile " << i;
    EXPECT_EQ(ActiveSelf(tile.closed), i > 2) << "tile " << i;
  }
  const auto rim = [&](size_t i) { return world->hexes[i]->hexOutlineMesh->sharedMaterial()->color(); };
  EXPECT_EQ(rim(2), engine::Color::White()) << "the current tile pops up with a white rim";
  EXPECT_EQ(rim(1), world->hexes[1]->outlineColor);
  // Tile 7 is the cashier and tile 0 the shop, so equal names show the fallback. Tile 1, the merge
  // game, has to differ, or the equality would prove nothing.
  EXPECT_EQ(world->hexes[7]->open->name(), world->hexes[0]->open->name()) << "an unknown kind takes the shop";
  EXPECT_NE(world->hexes[1]->open->name(), world->hexes[0]->open->name());
  OverworldPanel* panel = Panel();
  ASSERT_TRUE(panel && panel->isOpen());
  EXPECT_TRUE(ActiveSelf(panel->playButton));
  EXPECT_FALSE(ActiveSelf(panel->upgradeButton));
  EXPECT_EQ(panel->dayText->text, "Day 2");
  EXPECT_EQ(DataManager::Instance()->GetBuildingIndex(), 0) << "no upgrade inside a cycle";
}

// The screen rect of a UI object, in pixels from the bottom left.
engine::Rect ScreenRect(const engine::GameObject& object) {
  // Corners 0 and 2 are opposite, so their difference is the size. That holds for an upright
  // rectangle, not for a rotated one.
  engine::Vector3 c[4];
  object.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// Points on the edge count as inside, and z is ignored, so the caller has to drop points behind
// the camera itself.
bool Inside(const engine::Rect& r, const engine::Vector3& p) {
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// Every tile drawn on screen, its rim and its number, stays clear of the day title and of Play.
TEST(Overworld, TheTilesTheDayAndPlayNeverOverlapInEitherShape) {
  struct Case {
    int width, height, level;
  };
  for (const Case c : {Case{540, 960, 1}, Case{540, 960, 3}, Case{1280, 720, 1}, Case{1280, 720, 3}}) {
    // Set ahead of the session, so that both the launch and the map run in this shape.
    engine::Screen::SetSize(c.width, c.height);
    GameSession game;
    StartWith(game, c.level, kNineKinds);
    OpenMap(game, 6);
    OverworldPanel* panel = Panel();
    // Level 1 starts a cycle, where Upgrade can stand in place of Play. Pressing through it brings
    // every case to the same state, with Play shown.
    if (ActiveSelf(panel->upgradeButton)) {
      panel->OnUpgradeButtonPressed();
      game.sim().Seconds(6);
    }
    ASSERT_TRUE(ActiveSelf(panel->playButton)) << c.width << "x" << c.height << " level " << c.level;
    const engine::Rect play = ScreenRect(*panel->playButton);
    const engine::Rect day = ScreenRect(panel->dayText->transform().parent()->gameObject());
    const engine::Camera& camera = *Overworld::current()->currentRenderCamera;
    const engine::Rect view = camera.pixelRect();
    int drawn = 0;
    for (const auto& tile : Overworld::current()->hexes) {
      const engine::Vector3 at = tile->transform().position();
      // Five points stand for a tile: its number, and four that lie 2 units from its position
      // along x and z.
      std::vector<engine::Vector3> points = {tile->numberHolder->transform().position()};
      for (const engine::Vector3 d : {engine::Vector3(2, 0, 0), engine::Vector3(-2, 0, 0), engine::Vector3(0, 0, 2),
                                      engine::Vector3(0, 0, -2)})
        points.push_back(at + d);
      for (const engine::Vector3& point : points) {
        const engine::Vector3 p = camera.WorldToScreenPoint(point);
        // Depth is tested first, because a point behind the camera can still project to x and y
        // values that fall inside the view.
        if (p.z <= 0 || !Inside(view, p)) continue;
        ++drawn;
        EXPECT_FALSE(Inside(play, p)) << c.width << "x" << c.height << " level " << c.level << " tile " << tile->index;
        EXPECT_FALSE(Inside(day, p)) << c.width << "x" << c.height << " level " << c.level << " tile " << tile->index;
      }
    }
    // Without a minimum the test would pass with no tile in view. Fifteen is what three whole
    // tiles of five points give.
    EXPECT_GE(drawn, 15) << "the current tile and its neighbours are on screen";
  }
  // The screen size is not tied to a session, so it is left in portrait for the tests that run
  // afterwards.
  engine::Screen::SetSize(540, 960);
}

// The first opening at the start of a cycle lights the road and prepares the next market; a
// second opening in the same cycle must not skip one, before or after a restart.
TEST(Overworld, TheStartOfACyclePreparesOneUpgradeAcrossOpeningsAndRestarts) {
  GameSession game;
  // Level 10 of nine kinds is index 0, the first tile of the second cycle.
  StartWith(game, 10, kNineKinds);
  OpenMap(game, 3);
  Overworld* world = Overworld::current();
  OverworldPanel* panel = Panel();
  EXPECT_TRUE(ActiveSelf(panel->upgradeButton));
  EXPECT_FALSE(ActiveSelf(panel->playButton));
  // The index has moved from 0 to 1 on opening, before Upgrade is tapped; the tap then brings the
  // new market into view. Level 10 is saved beside it as the one already prepared.
  EXPECT_EQ(world->currentBuildingIndex, 1);
  EXPECT_EQ(DataManager::Instance()->GetBuildingIndex(), 1);
  EXPECT_EQ(engine::SettingsStore::Instance().GetInt(Overworld::kUpgradePreparedLevelKey), 10);

  ASSERT_TRUE(game.sim().Tap("UpgradeButton"));
  game.sim().Seconds(4);
  EXPECT_TRUE(ActiveSelf(world->markets[1]));
  EXPECT_FALSE(ActiveSelf(world->markets[0]));
  ASSERT_TRUE(ActiveSelf(panel->playButton));
  // Rebuilding the map after the upgrade leaves the rest of the game's tweens alone.
  engine::GameObject* bystander = engine::GameObject::Create("Bystander");
  // The move lasts 3 s and is checked 1 s after the tap on Play. Had the rebuild stopped every
  // tween, the object would have been left short of 1.
  engine::Tweens::MoveX(bystander->transform(), 5, 3);
  ASSERT_TRUE(game.sim().Tap("PlayButton"));
  game.sim().Seconds(1);
  EXPECT_FALSE(panel->isOpen());
  EXPECT_GT(bystander->transform().position().x, 1.0f) << "still on its way";
  EXPECT_EQ(world->hexes.size(), 9u) << "the map is built afresh";

  OpenMap(game, 4);
  EXPECT_EQ(DataManager::Instance()->GetBuildingIndex(), 1) << "opened twice, advanced once";
  EXPECT_TRUE(ActiveSelf(panel->playButton));
  EXPECT_FALSE(ActiveSelf(panel->upgradeButton));

  // A launch takes the indices from the level (level / 5 and level / 50); the map keeps them.
  game.Restart({false, 10});
  ASSERT_TRUE(game.RunToFirstPlayable());
  GameManager::Instance()->subgames.all = kNineKinds;
  OpenMap(game, 4);
  // The earlier pointer belongs to the run before the restart, so the map is looked up again.
  world = Overworld::current();
  // The launch at level 10 gives 10 / 5 = 2 and 10 / 50 = 0. A second advance for the same cycle
  // would show here as 3.
  EXPECT_EQ(DataManager::Instance()->GetBuildingIndex(), 2);
  EXPECT_EQ(world->currentBuildingIndex, 2);
  EXPECT_EQ(world->currentBuildingColorIndex, 0);
  for (size_t i = 0; i < world->markets.size(); ++i) EXPECT_EQ(ActiveSelf(world->markets[i]), i == 2) << i;
}

TEST(Overworld, AfterTheLastMarketComesTheFirstInTheNextColour) {
  struct Case {
    int building, colour, nextBuilding, nextColour;
  };
  // There are five markets and three colours. After market 4 comes 0 with the colour moved on by
  // one, and colour 2 wraps to 0. An index past the list is brought into range without touching
  // the colour: 7 counts as 2, so 3 is next, still in colour 1.
  const Case cases[] = {{0, 0, 1, 0}, {4, 0, 0, 1}, {4, 2, 0, 0}, {7, 1, 3, 1}};
  for (const Case& c : cases) {
    GameSession game;
    StartWith(game, 10, kNineKinds);
    // Set after the launch, which writes indices of its own, and before the opening, which
    // advances them.
    DataManager::Instance()->SetBuildingIndex(c.building);
    DataManager::Instance()->SetBuildingColorIndex(c.colour);
    OpenMap(game, 3);
    ASSERT_TRUE(game.sim().Tap("UpgradeButton"));
    game.sim().Seconds(4);
    Overworld* world = Overworld::current();
    EXPECT_EQ(DataManager::Instance()->GetBuildingIndex(), c.nextBuilding) << c.building << "/" << c.colour;
    EXPECT_EQ(DataManager::Instance()->GetBuildingColorIndex(), c.nextColour) << c.building << "/" << c.colour;
    const auto& market = world->markets[static_cast<size_t>(c.nextBuilding)];
    ASSERT_TRUE(ActiveSelf(market));
    const auto* building = market->GetComponent<Pelko::Runtime::Building>();
    ASSERT_TRUE(building && !building->meshes.empty());
    EXPECT_EQ(building->meshes[0]->sharedMaterial()->color(),
              world->buildingColors[static_cast<size_t>(c.nextColour)]);
  }
}

TEST(Overworld, AnEmptyListShowsTheMarketAloneAndPlaysOn) {
  GameSession game;
  // Level 10 would start a cycle of nine kinds. The index rule gives 0 for an empty list too, so
  // index 0 alone must not bring the upgrade; the count matters as well.
  StartWith(game, 10, {});
  OpenMap(game, 3);
  Overworld* world = Overworld::current();
  EXPECT_TRUE(world->hexes.empty());
  EXPECT_EQ(DataManager::Instance()->GetBuildingIndex(), 0) << "no cycle, no upgrade";
  EXPECT_TRUE(ActiveSelf(world->markets[0]));
  EXPECT_TRUE(ActiveSelf(Panel()->playButton));
  EXPECT_FALSE(ActiveSelf(Panel()->upgradeButton));
}

// The win of the last level of a cycle leads, past the end-of-level panel, to the map's upgrade.
TEST(Overworld, TheWinThatCompletesACycleShowsTheUpgrade) {
  GameSession game;
  // Level 9 is index 8, the last of nine. The win leads on to level 10, index 0, whose map offers
  // the upgrade.
  StartWith(game, 9, kNineKinds);
  engine::Simulator& sim = game.sim();
  ASSERT_TRUE(game.StartLevel());
  ASSERT_TRUE(sim.Tap("WinButton"));
  ASSERT_TRUE(sim.RunUntil([] { return Pelko::UI::MenuManager::Instance()->GetPanel<Pelko::UI::EndGamePanel>()->isOpen(); }, 4));
  EXPECT_FALSE(Panel()->isOpen()) << "the end-of-level panel comes first";
  ASSERT_TRUE(sim.Tap("NextButton"));
  ASSERT_TRUE(sim.RunUntil([] { return Panel()->isOpen(); }, 3));
  EXPECT_FALSE(Pelko::UI::MenuManager::Instance()->GetPanel<Pelko::UI::InGamePanel>()->isOpen());
  // The button may appear later than the panel, so it gets a wait of its own, up to 3 s. MapButton
  // is not tapped in this test: Next is what leads to the map.
  EXPECT_TRUE(sim.RunUntil([] { return ActiveSelf(Panel()->upgradeButton); }, 3));
  EXPECT_EQ(DataManager::Instance()->GetBuildingIndex(), 1);
}

}  // namespace
}  // namespace game_test
