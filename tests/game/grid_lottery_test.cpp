/*
 * Runs a lottery that lights one cell of a grid after another and checks the number, pace and look
 * of its picks. The fixture builds the grid, starts it and steps it frame by frame, noting a pick
 * whenever the grid's indices move. Which cell is lit is read from the materials instead of those
 * indices, so a pick that fails to change the look is caught as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core_fixture.h"
#include "engine/platform/random.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"
#include "framework/jackpot/grid_lottery.h"

namespace core_test::grid_lottery_test {

using Pelko::Runtime::GridLottery;

class GridLotteryTest : public CoreFixture {
 protected:
  // Zero cells is allowed and gives a grid with no slots, which the logging test uses.
  GridLottery* Grid(int cells) {
    GridLottery* grid = Spawn<GridLottery>("Lights");
    for (int i = 0; i < cells; ++i) {
      engine::GameObject* cell = engine::GameObject::Create("Light " + std::to_string(i + 1));
      cell->transform().SetParent(&grid->transform());
      cell->AddComponent<engine::MeshFilter>()->shape = "sphere";
      cell->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::MaterialLibrary::Get("SlotMachineLight"));
      grid->slots.emplace_back(cell);
    }
    grid->highlightMaterial = "SlotMachineLightOn";
    return grid;
  }
  // Returns the index of the lit cell, or -1 when none is lit. Materials are compared by pointer,
  // so this relies on the library returning the same object for the same name.
  static int Lit(const GridLottery& grid) {
    const engine::MaterialPtr on = engine::MaterialLibrary::Get(grid.highlightMaterial);
    int lit = -1;
    for (size_t i = 0; i < grid.slots.size(); ++i)
      if (grid.slots[i]->GetComponent<engine::MeshRenderer>()->sharedMaterial() == on) {
        EXPECT_EQ(lit, -1) << "one cell lit at a time";
        lit = static_cast<int>(i);
      }
    return lit;
  }
  struct Pick {
    int cell;
    double at;
  };
  // Every pick of a run, watched frame by frame for `seconds`.
  std::vector<Pick> Watch(GridLottery& grid, double seconds) {
    std::vector<Pick> picks;
    grid.Run();
    // Run makes its first pick at once, so that one is recorded at time 0 before any frame passes.
    picks.push_back({Lit(grid), 0});
    int frame = 0;
    for (double t = 0; t < seconds; t += engine::App::kFixedFrameSeconds) {
      // With a single cell neither index moves after the start, so such a run records just its
      // opening pick.
      const int before = grid.slotIndex;
      const int prevBefore = grid.prevSlotIndex;
      Frames(1);
      // Pick times come from this whole frame count, not from the running sum in t, so rounding
      // does not build up in them.
      ++frame;
      if (grid.slotIndex != before || grid.prevSlotIndex != prevBefore)
        picks.push_back({Lit(grid), frame * engine::App::kFixedFrameSeconds});
    }
    return picks;
  }
};

// 25 picks over 5 s with waits growing by 5 / 325 s: the last pick comes at 300 / 325 of it.
TEST_F(GridLotteryTest, TwentyFivePicksSlowDownOverFiveSecondsNeverTheSameCellTwiceInARow) {
  for (const int cells : {2, 3, 9, 27}) {
    engine::Random::InitState(static_cast<uint32_t>(cells));
    GridLottery* grid = Grid(cells);
    // Seven seconds outlast the five-second run, so a 26th pick would be seen. The waits are 1, 2,
    // 3 and so on up to 24 units of 5 / 325 s; they add up to 300 units, which puts the last pick
    // near 4.62 s.
    const std::vector<Pick> picks = Watch(*grid, 7);
    ASSERT_EQ(picks.size(), 25u) << cells << " cells";
    for (size_t i = 1; i < picks.size(); ++i) {
      EXPECT_NE(picks[i].cell, picks[i - 1].cell) << "pick " << i << " of " << cells << " cells";
      EXPECT_GE(picks[i].cell, 0);
      EXPECT_LT(picks[i].cell, cells);
    }
    // Each wait ends at the first frame past it, so a pick may come up to a frame per wait late.
    EXPECT_NEAR(picks[24].at, 5.0 * 300 / 325, 24 * engine::App::kFixedFrameSeconds) << cells << " cells";
    EXPECT_GT(picks[24].at - picks[23].at, picks[1].at - picks[0].at) << "the rhythm slows";
    engine::Destroy(&grid->gameObject());
    Frames(1);
  }
}

TEST_F(GridLotteryTest, AStartOverMidRunPicksTwentyFiveAgainFromTheUnlitLook) {
  GridLottery* grid = Grid(9);
  grid->Run();
  // Stops partway through the first run. If that run went on beside the new one, its picks would
  // push the count past 25.
  Frames(60);
  const std::vector<Pick> picks = Watch(*grid, 7);
  EXPECT_EQ(picks.size(), 25u);
  const engine::MaterialPtr off = engine::MaterialLibrary::Get("SlotMachineLight");
  int unlit = 0;
  for (const auto& cell : grid->slots) unlit += cell->GetComponent<engine::MeshRenderer>()->sharedMaterial() == off;
  EXPECT_EQ(unlit, 8) << "the cells lit before the start over went back";
}

TEST_F(GridLotteryTest, OneCellStaysLitAndNoCellsIsLoggedNotACrash) {
  GridLottery* one = Grid(1);
  const std::vector<Pick> picks = Watch(*one, 7);
  EXPECT_EQ(Lit(*one), 0);
  EXPECT_EQ(picks.size(), 1u) << "the same cell every time";
  engine::LogCapture log;
  GridLottery* none = Grid(0);
  none->Run();
  Frames(10);
  EXPECT_TRUE(log.Contains("no cells with a mesh renderer"));
}

}  // namespace core_test::grid_lottery_test
