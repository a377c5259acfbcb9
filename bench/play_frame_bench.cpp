#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "engine/assets/component_registry.h"
#include "engine/storage/settings_store.h"
#include "engine/testing/simulator.h"
#include "engine/vendors/vendor_config.h"
#include "framework/jackpot/jackpot_panel.h"
#include "framework/ui/market_panel.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/multiple_chest_panel.h"
#include "framework/sub_game/sub_game.h"
#include "game/game_modules.h"
#include "metastore/market_place.h"
#include "publisher_sdk/orvane_sdk_initializer.h"

namespace play_frame_bench {

constexpr double kBootSeconds = 15, kStartSeconds = 2, kWarmUpSeconds = 2;

bool Playing() {
  const auto* sub = Pelko::Runtime::SubGame::current();
  return sub && sub->state == Pelko::Runtime::SubGame::State::play;
}

// Consent answered, the test group at once and the character made, as a returning player starts.
void PrepareReturningPlayer(engine::Simulator& sim) {
  engine::vendors::VendorConfig::Instance().Override({{"justtrack", {{"testGroup", {{"latencySeconds", 0}}}}}});
  nlohmann::json settings = {{"vendors.consent.answer", "consent"},
                             {Pelko::Runtime::GameManager::kCharacterCreatedKey, 1}};
  std::ofstream(sim.dataDir() / engine::SettingsStore::kFileName) << settings.dump();
  engine::SettingsStore::ReopenInstance();
}

engine::SimulatorOptions GameAt(int level) {
  static const bool registered = [] {
    shopfloor::RegisterGameComponents(engine::ComponentRegistry::Instance());
    return true;
  }();
  (void)registered;
  engine::SimulatorOptions options;
  options.scenes = shopfloor::GameScenes();
  options.atProcessStart = {Orvane::OrvaneSDKInitializer::Run};
  options.launch.level = level;
  return options;
}

bool BootToFirstPlayable(engine::Simulator& sim) {
  PrepareReturningPlayer(sim);
  sim.Boot();
  return sim.RunUntil([&sim] { return sim.log().Contains("First playable after"); }, kBootSeconds);
}

// One frame of the slot machine over the HUD while its reels spin and its lights run; a spin
// that has ended starts again between frames.
void BM_JackpotSpinFrame(benchmark::State& state) {
  engine::Simulator sim(GameAt(1));
  Pelko::UI::JackpotPanel* panel = nullptr;
  if (BootToFirstPlayable(sim) && sim.Tap("JackpotButton")) {
    sim.Frames(2);
    panel = Pelko::UI::MenuManager::Instance()->GetPanel<Pelko::UI::JackpotPanel>();
  }
  if (!panel || !panel->isOpen()) {
    state.SkipWithError("the jackpot did not open");
    return;
  }
  const auto spinning = [panel] {
    for (const auto& reel : panel->slots)
      if (reel->isTurning()) return true;
    return false;
  };
  panel->TurnJackPot();
  sim.Seconds(1);
  for (auto _ : state) {
    if (!spinning()) {
      state.PauseTiming();
      panel->TurnJackPot();
      state.ResumeTiming();
    }
    sim.Frames(1);
  }
  state.SetItemsProcessed(state.iterations());
  engine::vendors::VendorConfig::Instance().ClearOverrides();
}
BENCHMARK(BM_JackpotSpinFrame)->Unit(benchmark::kMicrosecond);

// A chest round opened over the win panel and closed again: its nine rewards drawn, its chest
// buttons made and laid out, the round's item put on the shelf, then all of it taken down.
void BM_ChestRoundOpenClose(benchmark::State& state) {
  engine::Simulator sim(GameAt(1));
  if (!BootToFirstPlayable(sim)) {
    state.SkipWithError("the game did not start");
    return;
  }
  auto* menus = Pelko::UI::MenuManager::Instance();
  for (auto _ : state) {
    menus->OpenPanel<Pelko::UI::MultipleChestPanel>();
    sim.Frames(1);
    menus->ClosePanel<Pelko::UI::MultipleChestPanel>();
    sim.Frames(1);
  }
  state.SetItemsProcessed(state.iterations());
  engine::vendors::VendorConfig::Instance().ClearOverrides();
}
BENCHMARK(BM_ChestRoundOpenClose)->Unit(benchmark::kMicrosecond);

// One frame of the open market while its shelves snap from one to the next, filmed into the
// panel; a snap that has ended is followed by the next one between frames.
void BM_MarketSnapFrame(benchmark::State& state) {
  engine::Simulator sim(GameAt(1));
  Pelko::UI::MarketPanel* panel = nullptr;
  if (BootToFirstPlayable(sim) && sim.Tap("MarketButton")) {
    sim.Frames(2);
    panel = Pelko::UI::MenuManager::Instance()->GetPanel<Pelko::UI::MarketPanel>();
  }
  metastore::MarketPlace* market = metastore::MarketPlace::Instance();
  if (!panel || !panel->isOpen() || !market) {
    state.SkipWithError("the market did not open");
    return;
  }
  const int last = static_cast<int>(market->marketShelves.size()) - 1;
  bool forward = true;
  for (auto _ : state) {
    if (!market->isInSnap) {
      state.PauseTiming();
      if (panel->shelfIndex >= last) forward = false;
      if (panel->shelfIndex <= 0) forward = true;
      forward ? panel->RightArrowPressed() : panel->LeftArrowPressed();
      state.ResumeTiming();
    }
    sim.Frames(1);
  }
  state.SetItemsProcessed(state.iterations());
  engine::vendors::VendorConfig::Instance().ClearOverrides();
}
BENCHMARK(BM_MarketSnapFrame)->Unit(benchmark::kMicrosecond);

// One frame of a mini-game in play, physics, navigation, tweens and UI layout included, with the
// null renderer. The whole game boots headless at the kind's heaviest level (the argument), its
// play is started through the Play button and runs 2 s before the frames are timed.
void BM_PlayFrame(benchmark::State& state, int level) {
  engine::Simulator sim(GameAt(level));
  if (!BootToFirstPlayable(sim) || !sim.Tap("PlayButton") || !sim.RunUntil(Playing, kStartSeconds)) {
    state.SkipWithError("the level did not start");
    return;
  }
  sim.Seconds(kWarmUpSeconds);
  for (auto _ : state) sim.Frames(1);
  state.SetItemsProcessed(state.iterations());
  engine::vendors::VendorConfig::Instance().ClearOverrides();
}

// One line per kind: BM_PlayFrame/<kind> at its heaviest level.
BENCHMARK_CAPTURE(BM_PlayFrame, shop, 66)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayFrame, cashier, 54)->Unit(benchmark::kMillisecond);

}  // namespace play_frame_bench
