#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ads_helper.h"
#include "core/audio_manager.h"
#include "core/data_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "engine/vendors/vendor_config.h"
#include "framework/jackpot/jackpot_panel.h"
#include "framework/jackpot/jackpot_slot_controller.h"
#include "framework/jackpot/jackpot_spin_time.h"
#include "framework/ui/in_game_panel.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/money_holder_panel.h"
#include "framework/ui/single_chest_panel.h"
#include "game_support/game_session.h"
#include "game_support/shown.h"

namespace game_test::jackpot_test {

using namespace std::chrono_literals;
using Pelko::Runtime::AudioManager;
using Pelko::Runtime::DataManager;
using Pelko::UI::JackpotPanel;
using Pelko::UI::JackpotSlotController;
using Pelko::UI::JackpotSpinTime;

int Gold() { return DataManager::Instance()->GetGold(); }

class Jackpot : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    Boot();
  }
  void Boot() {
    ASSERT_TRUE(game.RunToFirstPlayable());
    panel = Pelko::UI::MenuManager::Instance()->GetPanel<JackpotPanel>();
    ASSERT_NE(panel, nullptr);
  }
  engine::Simulator& sim() { return game.sim(); }

  void Open() {
    ASSERT_TRUE(sim().Tap("JackpotButton"));
    sim().Seconds(0.5);
    ASSERT_TRUE(panel->isOpen());
  }
  bool AnyReelTurning() const {
    return std::any_of(panel->slots.begin(), panel->slots.end(), [](const auto& reel) { return reel->isTurning(); });
  }
  // Until every reel has stopped and the prize is paid.
  bool RunToStop(double seconds = 30) {
    const bool stopped = sim().RunUntil([this] { return !AnyReelTurning(); }, seconds);
    sim().Seconds(2.5);
    return stopped;
  }
  // Spins with these symbols on the reels: copies of the shipped ones under new names, or the same
  // shipped symbol more than once.
  void UseSymbols(const std::vector<std::string>& names) {
    std::map<std::string, engine::GameObject*> shipped;
    for (const auto& symbol : panel->imagesPref) shipped[symbol->name()] = symbol.get();
    engine::GameObject& model = *panel->imagesPref[0];
    std::vector<engine::Ref<engine::GameObject>> symbols;
    for (const std::string& name : names) {
      if (shipped.count(name)) {
        symbols.emplace_back(shipped[name]);
        continue;
      }
      engine::GameObject* copy = engine::Instantiate(model, model.transform().parent());
      copy->SetName(name);
      symbols.emplace_back(copy);
    }
    panel->imagesPref = symbols;
  }
  // Where each symbol sits on a reel, by name.
  static std::map<std::string, float> Column(const JackpotSlotController& reel) {
    std::map<std::string, float> rows;
    for (const auto& image : reel.myImages) rows[image->name()] = image->transform().localPosition().y;
    return rows;
  }
  // Money only, so that no chest prize takes the panel away.
  void UseMoneySymbols() {
    UseSymbols({"SlotMachineItem_coin0", "SlotMachineItem_coin1", "SlotMachineItem_coin2", "SlotMachineItem_coin0"});
  }
  std::string DrawnSymbol() const { return panel->SymbolName(panel->randomItem) + "(Clone)"; }

  GameSession game;
  JackpotPanel* panel = nullptr;
};

TEST_F(Jackpot, EveryOpeningGivesEachReelADifferentShiftFromTheTable) {
  const std::set<std::vector<int>> table = {{0, 2, 1}, {0, 1, 2}, {2, 0, 1}};
  std::set<std::vector<int>> seen;
  for (int opening = 0; opening < 24; ++opening) {
    Open();
    ASSERT_TRUE(table.count(panel->localShiftValues)) << "opening " << opening;
    seen.insert(panel->localShiftValues);
    for (size_t i = 0; i < 3; ++i) {
      const JackpotSlotController& reel = *panel->slots[i];
      EXPECT_EQ(reel.itemHolder->name(), "slot_" + std::to_string(i + 1) + "_content");
      EXPECT_EQ(reel.localShiftValue, panel->localShiftValues[i]);
      ASSERT_EQ(reel.myImages.size(), 4u) << "one copy of every symbol";
      // The shifted column: row i - 1 holds symbol (i + shift) mod n.
      for (size_t row = 0; row < 4; ++row)
        EXPECT_EQ(reel.tempImages[row]->transform().localPosition().y, reel.stepAmount * (static_cast<float>(row) - 1));
    }
    ASSERT_TRUE(sim().Tap("CloseButton"));
    sim().Seconds(0.3);
  }
  EXPECT_EQ(seen, table) << "24 openings draw every row of the table";
}

// Five symbols, two turns per reel number, reels 1, 2 and 3: they stop in that order, each after
// index * 2 * 5 + T + 2 steps of 0.2 s, all with the drawn symbol in the same row.
TEST_F(Jackpot, FiveSymbolsStopReelByReelOnTheDrawnSymbol) {
  Open();
  // No chest, whose panel would take over between the spins.
  UseSymbols({"SlotMachineItem_coin0", "SlotMachineItem_coin1", "SlotMachineItem_coin2", "SlotMachineItem_moon",
              "SlotMachineItem_star"});
  panel->turnCount = 2;
  panel->switchButton = true;  // the free spin button stays, so it can spin again
  std::set<std::string> drawn;
  for (int spin = 0; spin < 5; ++spin) {
    ASSERT_TRUE(sim().Tap("TurnButton"));
    const int64_t pressed = sim().frameCount();
    ASSERT_TRUE(AnyReelTurning());
    std::vector<std::pair<int, int64_t>> stops;
    std::set<size_t> stopped;
    while (stopped.size() < 3 && sim().frameCount() - pressed < 60 * 20) {
      sim().Frames(1);
      for (size_t i = 0; i < 3; ++i)
        if (!panel->slots[i]->isTurning() && stopped.insert(i).second)
          stops.emplace_back(panel->slots[i]->index, sim().frameCount() - pressed);
    }
    ASSERT_EQ(stops.size(), 3u) << "spin " << spin;
    drawn.insert(DrawnSymbol());
    for (size_t i = 0; i < 3; ++i) {
      const JackpotSlotController& reel = *panel->slots[i];
      EXPECT_EQ(stops[i].first, static_cast<int>(i) + 1) << "reel " << stops[i].first << " stopped " << i + 1 << ". (spin " << spin << ")";
      const int target = panel->randomItem + 5 - reel.localShiftValue + 1;
      const int steps = reel.index * 2 * 5 + target + 2;
      // A step ends in the frame that reaches 0.2 s, so each may run a frame over.
      EXPECT_GE(stops[i].second, steps * 12 - 1) << "reel " << reel.index;
      EXPECT_LE(stops[i].second, steps * 13 + 1) << "reel " << reel.index;
      EXPECT_EQ(Column(reel), Column(*panel->slots[0])) << "reel " << reel.index << " shows what reel 1 shows";
    }
    const float row = Column(*panel->slots[0])[DrawnSymbol()];
    for (const auto& reel : panel->slots) {
      const auto rows = Column(*reel);
      EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [row](const auto& r) { return std::abs(r.second - row) < 1; }), 1)
          << "one symbol in the row of " << DrawnSymbol();
    }
    sim().Seconds(2);
  }
  EXPECT_GE(drawn.size(), 2u) << "the spins drew different symbols";
}

// Each reel's stop is heard once, in the frame it stops; the last stop also plays the prize and
// the money counter's coin.
TEST_F(Jackpot, EachReelsStopPlaysItsSoundOnce) {
  Open();
  UseMoneySymbols();
  const engine::AudioSource& sfx = *AudioManager::Instance()->sfxSource;
  ASSERT_TRUE(sim().Tap("TurnButton"));
  std::vector<size_t> started;  // one-shots begun in each stop's frame
  std::set<size_t> stopped;
  for (int frame = 0; stopped.size() < 3 && frame < 60 * 20; ++frame) {
    const size_t before = sfx.playingOneShots();
    sim().Frames(1);
    for (size_t i = 0; i < 3; ++i)
      if (!panel->slots[i]->isTurning() && stopped.insert(i).second)
        started.push_back(sfx.playingOneShots() - std::min(before, sfx.playingOneShots()));
  }
  EXPECT_EQ(started, (std::vector<size_t>{1, 1, 3}));
}

TEST_F(Jackpot, EachMoneySymbolCountsItsPrizeUpOnTheCounterAndSavesIt) {
  struct Case {
    const char* symbol;
    int min, max;
  };
  const Case cases[] = {{"SlotMachineItem_coin0", 5, 19}, {"SlotMachineItem_coin1", 20, 49}, {"SlotMachineItem_coin2", 100, 499}};
  Open();
  panel->switchButton = true;
  for (const Case& c : cases) {
    UseSymbols({c.symbol, c.symbol, c.symbol, c.symbol});
    const int before = Gold();
    ASSERT_TRUE(sim().Tap("TurnButton"));
    ASSERT_TRUE(RunToStop()) << c.symbol;
    const int won = Gold() - before;
    EXPECT_GE(won, c.min) << c.symbol;
    EXPECT_LE(won, c.max) << c.symbol;
    EXPECT_EQ(engine::FindGameObject("CurrentMoneyText")->GetComponent<engine::Text>()->text, std::to_string(Gold()))
        << "counted up to the new gold";
    EXPECT_EQ(engine::FindGameObject("CollectedText")->GetComponent<engine::Text>()->text, "+" + std::to_string(won));
    EXPECT_NE(game.ReadDataFile("playerData.json").find("\"gold\":" + std::to_string(Gold()) + ","), std::string::npos)
        << "saved at once";
    EXPECT_FALSE(AudioManager::Instance()->IsLoopPlaying(JackpotPanel::kSpinLoop));
  }
}

// Three chests: half a second after the last reel stops, the single-chest panel takes over from
// every other panel but the money counter, and the cabinet goes with the jackpot.
TEST_F(Jackpot, TheChestPrizeSwitchesToTheSingleChestPanelHalfASecondAfterTheStop) {
  Open();
  UseSymbols({"SlotMachineItem_chest", "SlotMachineItem_chest", "SlotMachineItem_chest", "SlotMachineItem_chest"});
  const int before = Gold();
  ASSERT_TRUE(sim().Tap("TurnButton"));
  ASSERT_TRUE(sim().RunUntil([this] { return !AnyReelTurning(); }, 30));
  auto* menus = Pelko::UI::MenuManager::Instance();
  auto* chest = menus->GetPanel<Pelko::UI::SingleChestPanel>();
  ASSERT_NE(chest, nullptr);
  sim().Seconds(0.4);
  EXPECT_FALSE(chest->isOpen()) << "not before half a second";
  EXPECT_TRUE(panel->isOpen());
  sim().Seconds(0.2);
  EXPECT_TRUE(chest->isOpen());
  EXPECT_FALSE(panel->isOpen());
  EXPECT_FALSE(Shown(panel->jackpotScene));
  EXPECT_TRUE(menus->GetPanel<Pelko::UI::MoneyHolderPanel>()->isOpen());
  EXPECT_FALSE(menus->GetPanel<Pelko::UI::InGamePanel>()->isOpen());
  EXPECT_EQ(Gold(), before) << "the chest pays no money";
  EXPECT_FALSE(AudioManager::Instance()->IsLoopPlaying(JackpotPanel::kSpinLoop));
}

TEST_F(Jackpot, ASymbolOutsideThePrizeTableStopsTheReelsAndPaysNothing) {
  Open();
  UseSymbols({"SlotMachineItem_star", "SlotMachineItem_star", "SlotMachineItem_star", "SlotMachineItem_star"});
  const int before = Gold();
  ASSERT_TRUE(sim().Tap("TurnButton"));
  EXPECT_TRUE(AudioManager::Instance()->IsLoopPlaying(JackpotPanel::kSpinLoop));
  ASSERT_TRUE(RunToStop());
  EXPECT_TRUE(sim().log().Contains("Turning is over!"));
  EXPECT_EQ(panel->completedSlotCounter, 3);
  EXPECT_EQ(Gold(), before);
  EXPECT_FALSE(AudioManager::Instance()->IsLoopPlaying(JackpotPanel::kSpinLoop));
  EXPECT_TRUE(panel->isOpen()) << "no prize panel takes over";
}

// The free spin: used, it turns into the rewarded spin with the countdown for a whole day, and is
// back once the day is over, however long the player stays away.
TEST_F(Jackpot, TheFreeSpinComesBackADayAfterItWasUsedAndStaysUntilUsed) {
  Open();
  UseMoneySymbols();
  EXPECT_TRUE(Shown(panel->turnButton)) << "never spun: the free spin";
  EXPECT_FALSE(Shown(panel->watchToTurnButton));
  ASSERT_TRUE(sim().Tap("TurnButton"));
  const engine::TimePoint spun = std::chrono::floor<std::chrono::seconds>(sim().clock().UtcNow());
  sim().Frames(2);
  EXPECT_EQ(DataManager::Instance()->GetLastJackpotUsedTime(), JackpotSpinTime::Format(spun));
  EXPECT_NE(game.ReadDataFile("playerData.json").find(JackpotSpinTime::Format(spun)), std::string::npos);
  EXPECT_FALSE(Shown(panel->turnButton));
  EXPECT_TRUE(Shown(panel->watchToTurnButton));
  ASSERT_TRUE(RunToStop());

  const struct {
    std::chrono::seconds after;
    bool free;
    const char* countdown;
  } steps[] = {{1h + 45min, false, "22:14:59"}, {23h + 59min + 59s, false, "0:0:0"}, {24h, true, ""}, {24h * 5, true, ""}};
  for (const auto& step : steps) {
    sim().clock().Set(spun + step.after);
    sim().Frames(2);
    EXPECT_EQ(Shown(panel->turnButton), step.free) << step.after / 1s << " s after";
    EXPECT_EQ(Shown(panel->watchToTurnButton), !step.free) << step.after / 1s << " s after";
    if (!step.free) {
      EXPECT_EQ(panel->restTimeText->text, step.countdown);
    }
  }
  ASSERT_TRUE(sim().Tap("CloseButton"));
  sim().Seconds(0.3);
  EXPECT_FALSE(panel->isOpen());
  EXPECT_FALSE(Shown(panel->jackpotScene));
  sim().clock().Set(spun + 24h * 9);
  Open();
  EXPECT_TRUE(Shown(panel->turnButton)) << "still free, days later";
  EXPECT_FALSE(Shown(panel->watchToTurnButton));
}

TEST_F(Jackpot, TheLastSpinSurvivesARestart) {
  Open();
  UseMoneySymbols();
  ASSERT_TRUE(sim().Tap("TurnButton"));
  ASSERT_TRUE(RunToStop());
  game.Restart();
  Boot();
  Open();
  EXPECT_FALSE(Shown(panel->turnButton));
  EXPECT_TRUE(Shown(panel->watchToTurnButton));
  EXPECT_EQ(panel->restTimeText->text.substr(0, 6), "23:59:");
}

// Saves of older versions kept only the time of day; a text that does not read counts as never
// spun, so the player gets the free spin rather than a countdown that never ends.
TEST_F(Jackpot, OlderAndUnreadableStoredTimesFromTheSave) {
  const struct {
    const char* stored;
    bool free;
    const char* countdown;
  } cases[] = {{"11_30_00_PM", false, "22:14:59"}, {"01_15_00_AM", false, "23:59:59"}, {"01_15_01_AM", false, "0:0:0"},
               {"not a time", true, ""},          {"25_00_00_PM", true, ""},       {"", true, ""}};
  for (const auto& c : cases) {
    std::string record = game.ReadDataFile("playerData.json");
    const size_t at = record.find("\"lastJackpotTime\":\"");
    ASSERT_NE(at, std::string::npos);
    record = record.substr(0, at) + "\"lastJackpotTime\":\"" + c.stored + "\"}";
    game.WriteDataFile("playerData.json", record);
    game.Restart();
    Boot();
    // 1:15 AM local time, the day after.
    sim().clock().SetLocalOffset(3h);
    sim().clock().Set(std::chrono::sys_days{std::chrono::year{2024} / 6 / 4} - 3h + 1h + 15min);
    Open();
    EXPECT_EQ(Shown(panel->turnButton), c.free) << c.stored;
    EXPECT_EQ(Shown(panel->watchToTurnButton), !c.free) << c.stored;
    if (!c.free) {
      EXPECT_EQ(panel->restTimeText->text, c.countdown) << c.stored;
    }
    EXPECT_EQ(DataManager::Instance()->GetLastJackpotUsedTime(), c.stored) << "read, not rewritten";
  }
}

// Between free spins a spin costs a rewarded ad: a watched one spins without touching the time of
// the free spin; one that fails to show spins nothing.
TEST_F(Jackpot, TheRewardedSpinRunsOnlyAfterItsAdAndLeavesTheFreeSpinsTime) {
  engine::vendors::VendorConfig& vendors = engine::vendors::VendorConfig::Instance();
  vendors.Override(nlohmann::json::parse(R"({"ironsource": {"rewarded": {"adSeconds": 1, "autoClose": true}},
                                             "admob": {"rewarded": {"adSeconds": 1, "autoClose": true}}})"));
  Open();
  UseMoneySymbols();
  ASSERT_TRUE(sim().Tap("TurnButton"));
  ASSERT_TRUE(RunToStop());
  const std::string freeSpin = DataManager::Instance()->GetLastJackpotUsedTime();
  ASSERT_TRUE(game.AwaitRewardedAd());
  sim().clock().Advance(2h);
  ASSERT_TRUE(sim().Tap("WatchToTurnButton"));
  sim().Seconds(0.5);
  EXPECT_FALSE(AnyReelTurning()) << "the ad plays first";
  ASSERT_TRUE(sim().RunUntil([this] { return AnyReelTurning(); }, 5)) << "the watched ad spins";
  ASSERT_TRUE(RunToStop());
  EXPECT_EQ(panel->completedSlotCounter, 3);
  EXPECT_EQ(DataManager::Instance()->GetLastJackpotUsedTime(), freeSpin);
  EXPECT_TRUE(Shown(panel->watchToTurnButton));
  EXPECT_EQ(panel->restTimeText->text.substr(0, 3), "21:");

  vendors.Set("ironsource.rewarded.showFailure", "Ad failed to show.");
  vendors.Set("admob.rewarded.showFailure", "Ad failed to show.");
  ASSERT_TRUE(game.AwaitRewardedAd());
  ASSERT_TRUE(sim().Tap("WatchToTurnButton"));
  sim().Seconds(3);
  EXPECT_FALSE(AnyReelTurning());
  vendors.ClearOverrides();
}

// A press during a spin starts the reels over. The steps under way are stopped with the images
// they move, whatever frame of a step the press falls in, so the new spin runs alone: each reel
// stops once, in reel order, on the drawn symbol, and pays once.
TEST_F(Jackpot, APressDuringASpinStartsTheReelsOverAtAnyFrameOfAStep) {
  Open();
  UseSymbols({"SlotMachineItem_coin0", "SlotMachineItem_coin1", "SlotMachineItem_coin2", "SlotMachineItem_star"});
  panel->switchButton = true;
  for (int frame = 0; frame < 13; ++frame) {
    ASSERT_TRUE(sim().Tap("TurnButton"));
    JackpotSlotController& first = *panel->slots[0];
    ASSERT_TRUE(sim().RunUntil([&] { return first.counter == 3; }, 5));
    sim().Frames(frame);
    const size_t overs = [&] {
      const auto lines = sim().log().Lines();
      return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Turning is over!") != std::string::npos; }));
    }();
    panel->TurnJackPot();
    int maxCompleted = 0;
    std::vector<int> order;
    while (AnyReelTurning() && order.size() < 3) {
      sim().Frames(1);
      maxCompleted = std::max(maxCompleted, panel->completedSlotCounter);
      for (const auto& reel : panel->slots)
        if (!reel->isTurning() && std::find(order.begin(), order.end(), reel->index) == order.end()) order.push_back(reel->index);
    }
    sim().Seconds(2.5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3})) << "pressed " << frame << " frames into a step";
    EXPECT_EQ(maxCompleted, 3) << "pressed " << frame << " frames into a step";
    for (const auto& reel : panel->slots) {
      EXPECT_EQ(reel->itemHolder->transform().childCount(), 4u) << "the old images are gone";
      EXPECT_EQ(Column(*reel), Column(*panel->slots[0]));
    }
    const auto lines = sim().log().Lines();
    const size_t oversNow = static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Turning is over!") != std::string::npos; }));
    EXPECT_EQ(oversNow, overs + 1) << "pressed " << frame << " frames into a step";
  }
}

// Closed mid-spin, the reels and the cabinet go, and so does the spin's sound.
TEST_F(Jackpot, ClosingDuringASpinStopsItsSound) {
  Open();
  ASSERT_TRUE(sim().Tap("TurnButton"));
  sim().Seconds(1);
  ASSERT_TRUE(AudioManager::Instance()->IsLoopPlaying(JackpotPanel::kSpinLoop));
  ASSERT_TRUE(sim().Tap("CloseButton"));
  sim().Seconds(0.3);
  EXPECT_FALSE(panel->isOpen());
  EXPECT_FALSE(AudioManager::Instance()->IsLoopPlaying(JackpotPanel::kSpinLoop));
  EXPECT_FALSE(Shown(panel->jackpotScene));
  EXPECT_FALSE(AnyReelTurning());
  for (const auto& reel : panel->slots) EXPECT_EQ(reel->itemHolder->transform().childCount(), 0u);
}

}  // namespace game_test::jackpot_test
