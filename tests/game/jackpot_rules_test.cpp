/*
 * Checks the slot machine's rules without building a scene: which symbol pays what, and when the
 * next free spin is due. A stored spin time is first read into a UTC time point, with a clock to
 * place old texts that hold only a time of day, and is then compared with the present. The clocks
 * are set by hand, so no result depends on when or where the tests run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>

#include "engine/platform/random.h"
#include "engine/time/clock.h"
#include "framework/jackpot/jackpot_prize.h"
#include "framework/jackpot/jackpot_spin_time.h"

namespace game_test::jackpot_rules_test {

using namespace std::chrono_literals;
using Pelko::UI::JackpotPrize;
using Pelko::UI::JackpotSpinTime;
using Pelko::UI::TimeOfDay;

// 3 June 2024, 00:00 UTC.
const engine::TimePoint kMidnight = std::chrono::sys_days{std::chrono::year{2024} / 6 / 3};

TEST(JackpotPrizes, EachSymbolOfTheTablePaysItsPrizeAndAnyOtherNothing) {
  struct Case {
    const char* symbol;
    bool paid;
    bool chest;
    // Both ends are inclusive; they are not checked for the chest, which draws no money.
    int min, max;
    const char* sound;
  };
  // The last four rows show that a name must match in full and in case: a "(Clone)" suffix or a
  // lower-case spelling pays nothing.
  const Case cases[] = {
      {"SlotMachineItem_chest", true, true, 0, 0, "JackpotChestWin"},
      {"SlotMachineItem_coin0", true, false, 5, 19, "JackpotSmallWin"},
      {"SlotMachineItem_coin1", true, false, 20, 49, "JackpotSmallWin"},
      {"SlotMachineItem_coin2", true, false, 100, 499, "JackpotMediumWin"},
      {"SlotMachineItem_star", false, false, 0, 0, ""},
      {"SlotMachineItem_coin0(Clone)", false, false, 0, 0, ""},
      {"slotmachineitem_coin0", false, false, 0, 0, ""},
      {"", false, false, 0, 0, ""},
  };
  engine::Random::InitState(7);
  for (const Case& c : cases) {
    const JackpotPrize* prize = JackpotPrize::For(c.symbol);
    ASSERT_EQ(prize != nullptr, c.paid) << c.symbol;
    if (!prize) continue;
    EXPECT_EQ(prize->chest, c.chest) << c.symbol;
    EXPECT_EQ(prize->sound, c.sound) << c.symbol;
    if (c.chest) continue;
    // Both ends are reachable and nothing falls outside them.
    std::set<int> drawn;
    // The widest range, 100 to 499, has 400 values, so 20000 draws give about 50 for each. That
    // makes a missed value very unlikely, and the fixed seed keeps the outcome the same on every
    // run.
    for (int i = 0; i < 20000; ++i) drawn.insert(prize->DrawMoney());
    EXPECT_EQ(*drawn.begin(), c.min) << c.symbol;
    EXPECT_EQ(*drawn.rbegin(), c.max) << c.symbol;
    EXPECT_EQ(drawn.size(), static_cast<size_t>(c.max - c.min + 1)) << c.symbol;
  }
}

TEST(JackpotSpinTime, TheOldFormReadsTwelveHourClockTimes) {
  // Twelve is the special hour: 12 AM becomes 0 and 12 PM stays 12, while other PM hours gain 12,
  // so 01 PM becomes 13. One-digit hours and a lower-case suffix are accepted; hour 0, a
  // three-digit hour and trailing text are not.
  const std::pair<const char*, std::optional<TimeOfDay>> cases[] = {
      {"12_05_00_AM", TimeOfDay{0, 5, 0}},   {"12_05_00_PM", TimeOfDay{12, 5, 0}},
      {"01_00_00_AM", TimeOfDay{1, 0, 0}},   {"01_00_00_PM", TimeOfDay{13, 0, 0}},
      {"11_30_00_PM", TimeOfDay{23, 30, 0}}, {"07_08_09_pm", TimeOfDay{19, 8, 9}},
      {"9_59_59_AM", TimeOfDay{9, 59, 59}},  {"", std::nullopt},
      {"13_00_00_PM", std::nullopt},         {"00_10_00_AM", std::nullopt},
      {"12_60_00_AM", std::nullopt},         {"12_00_60_AM", std::nullopt},
      {"12_00_00", std::nullopt},            {"12_00_00_XM", std::nullopt},
      {"12:00:00 PM", std::nullopt},         {"1a_00_00_AM", std::nullopt},
      {"12_00_00_AM_", std::nullopt},        {"-1_00_00_AM", std::nullopt},
      {"012_00_00_AM", std::nullopt},        {"__00_AM", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(JackpotSpinTime::SplitOldForm(text), expected) << text;
}

// The countdown keeps its "h:m:s" text and runs a whole day from the stored spin; after that the
// free spin stays, however long ago the spin was.
TEST(JackpotSpinTime, TheCountdownRunsADayFromTheStoredSpinThenTheFreeSpinStays) {
  const std::string spunAtNine = JackpotSpinTime::Format(kMidnight + 9h);
  struct Case {
    std::string stored;
    engine::TimePoint nowUtc;
    std::chrono::seconds localOffset;
    std::optional<std::string> countdown;  // nothing: the free spin is there
  };
  // The countdown shows one second less than the time left: 1 h 45 min after a spin, 22:15:00
  // remains and 22:14:59 is shown. Old texts are local time, so in the second row 23:15 UTC plus 2
  // h is 01:15 local, again 1 h 45 min after 11:30 PM. The full form is UTC, so the -5h offset
  // changes nothing. A spin dated after the present shows a full day, not more.
  const Case cases[] = {
      // A spin at 11:30 PM in the old form, read at 1:15 AM the next day.
      {"11_30_00_PM", kMidnight + 1h + 15min, 0s, "22:14:59"},
      {"11_30_00_PM", kMidnight - 2h + 1h + 15min, 2h, "22:14:59"},
      {"12_05_00_AM", kMidnight + 5min, 0s, "23:59:59"},
      {"12_05_00_PM", kMidnight + 13h + 5min, 0s, "22:59:59"},
      // Later in the day than now: it was yesterday.
      {"03_00_00_PM", kMidnight + 14h, 0s, "0:59:59"},
      {spunAtNine, kMidnight + 9h, 0s, "23:59:59"},
      {spunAtNine, kMidnight + 9h + 1h + 45min, 0s, "22:14:59"},
      {spunAtNine, kMidnight + 9h + 1h + 45min, -5h, "22:14:59"},
      {spunAtNine, kMidnight + 9h + 23h + 59min + 59s, 0s, "0:0:0"},
      {spunAtNine, kMidnight + 9h + 24h, 0s, std::nullopt},
      {spunAtNine, kMidnight + 9h + 24h * 30, 0s, std::nullopt},
      {spunAtNine, kMidnight + 8h, 0s, "23:59:59"},
      {"", kMidnight, 0s, std::nullopt},
      {"yesterday", kMidnight, 0s, std::nullopt},
      {"2024-13-03T09:00:00Z", kMidnight, 0s, std::nullopt},
  };
  for (const Case& c : cases) {
    const engine::ManualClock clock(c.nowUtc, c.localOffset);
    const std::optional<engine::TimePoint> spin = JackpotSpinTime::Read(c.stored, clock);
    std::optional<std::string> shown;
    // Rest is asked only while the day is still running. An unreadable time and an elapsed day
    // both leave this empty, which stands for the free spin.
    if (spin && !JackpotSpinTime::FreeSpinDue(*spin, clock.UtcNow())) shown = JackpotSpinTime::Rest(*spin, clock.UtcNow()).text;
    EXPECT_EQ(shown, c.countdown) << c.stored << " at " << (c.nowUtc - kMidnight) / 1s << " s, offset " << c.localOffset / 1s;
  }
}

TEST(JackpotSpinTime, TheRecordKeepsTheWholeTimeOfTheSpin) {
  // The 350 ms are there to be dropped: the text ends in zeros, and reading it back gives the
  // whole second.
  const engine::TimePoint spin = kMidnight + 9h + 41min + 7s + 350ms;
  const std::string stored = JackpotSpinTime::Format(spin);
  EXPECT_EQ(stored, "2024-06-03T09:41:07.0000000Z");
  // Forty days and a 3 h offset show that the date comes from the record itself and that local
  // time does not shift it.
  const engine::ManualClock later(kMidnight + 24h * 40, 3h);
  EXPECT_EQ(JackpotSpinTime::Read(stored, later), kMidnight + 9h + 41min + 7s);
}

}  // namespace game_test::jackpot_rules_test
