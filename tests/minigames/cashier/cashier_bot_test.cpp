/*
 * Plays whole cashier sales through simulated pointer input and checks what the level shows,
 * counts and records. The bot's steps must run in order: start, scan, collect, give change, win.
 * The first four wait for or check the state that the next one needs. Helpers look up the level
 * and scene objects afresh on each call, so nothing is cached between phases. One test plays the
 * right moves on all six templates; the other mixes in taps that must change nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/data_manager.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "game_support/game_session.h"
#include "game_support/play_end_watch.h"
#include "minigames/cashier/cash_register.h"
#include "minigames/cashier/cash_register_money_slot.h"
#include "minigames/cashier/cashier_level.h"
#include "minigames/cashier/money_text.h"
#include "minigames/cashier/scanner.h"

namespace game_test {
namespace {

using Pelko::Runtime::CashierLevel;
using Pelko::Runtime::CashRegister;
using Pelko::Runtime::Scanner;

// The cashier is the second of thirteen kinds: these levels play its six templates in turn, the
// first on the tutorial's loop.
constexpr int kCashierLevels[] = {2, 15, 28, 41, 54, 67};
// The longest wait, in simulated seconds, for the level to change state after scanning or after
// tapping the payment.
constexpr double kPhaseSeconds = 6;

CashierLevel* Level() { return engine::FindFirstObjectByType<CashierLevel>(); }
// Also false while no level is in the scene, so it can be polled at any time.
bool InState(CashierLevel::State state) { return Level() && Level()->GetState() == state; }
// A missing object or one without a text mesh gives an empty string, so a comparison fails instead
// of dereferencing null.
std::string Shown(const char* object) {
  const engine::GameObject* found = engine::FindGameObject(object);
  const auto* text = found ? found->GetComponent<engine::TextMesh3D>() : nullptr;
  return text ? text->text : "";
}
size_t PiecesIn(const char* area) {
  const engine::GameObject* found = engine::FindGameObject(area);
  return found ? found->transform().childCount() : 0;
}

// Plays the cashier as a player does: reads where things are, acts only through the pointer.
class CashierBot {
 public:
  explicit CashierBot(GameSession& game) : game_(game), sim_(game.sim()) {}

  // Remembers the level number for Won, then waits until the scanner accepts dragging, since a
  // drag made earlier would not move it.
  bool Start(int level) {
    level_ = level;
    return game_.RunToFirstPlayable() && game_.StartLevel() &&
           sim_.RunUntil([] { return engine::FindFirstObjectByType<Scanner>()->isDragging(); }, 2);
  }

  // Drags the scanner so that its ray meets the barcode's middle, slowly, pass after pass.
  bool Scan() {
    // Scan progress survives between passes, so several short crossings can add up to a full scan.
    // The loop ends early once the payment phase begins.
    for (int pass = 0; pass < 4 && !InState(CashierLevel::State::TakeMoney); ++pass) {
      const Scanner* scanner = engine::FindFirstObjectByType<Scanner>();
      if (!scanner || !scanner->isDragging()) break;
      // Measured anew on each pass, because a released scanner glides back and may start the next
      // pass from another place.
      const engine::Vector3 ray = scanner->raycastOrigin->position();
      const engine::Vector3 barcode = Level()->barcode->GetComponent<engine::Collider>()->bounds().center;
      // Inverts the scanner's mapping, where a drag across the whole screen moves it by
      // inputSensitivity units. With a sensitivity of 6 on a screen 540 wide, a gap of 0.3 units
      // needs 0.3 / 6 * 540 = 27 pixels.
      const engine::Vector2 pixels(
          (barcode.x - ray.x) / scanner->inputSensitivity * engine::Screen::width(),
          (barcode.y - ray.y) / scanner->inputSensitivity * engine::Screen::height());
      const engine::Vector2 from(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.4f);
      sim_.Drag(from, from + pixels, 2);
    }
    return sim_.RunUntil([] { return InState(CashierLevel::State::TakeMoney); }, kPhaseSeconds);
  }

  bool Collect() {
    return sim_.Tap("Customer Slot") &&
           sim_.RunUntil([] { return InState(CashierLevel::State::GiveChange); }, kPhaseSeconds);
  }

  // The largest pieces first, each tapped on its slot in the register.
  bool GiveChange() {
    // Values are in cents. Sorted in descending order, the first one that fits is also the
    // largest.
    std::vector<int> values;
    for (const auto& slot : Level()->cashRegister->slots) values.push_back(slot->LinkedMoney()->value);
    std::sort(values.rbegin(), values.rend());
    // The limit of 40 taps ends the loop even if the level stops counting pieces.
    for (int taps = 0; taps < 40 && InState(CashierLevel::State::GiveChange); ++taps) {
      // Read again before each tap, as the level lowers it with each accepted piece. With 499 due
      // and slots of 100, 75, 10 and 1, the taps are four of 100, one of 75, two of 10 and four of
      // 1.
      const int remaining = Level()->remainingChangeCents();
      const auto fits =
          std::find_if(values.begin(), values.end(), [remaining](int v) { return v <= remaining; });
      // With nothing left to pay no value fits, so the level must leave GiveChange within the
      // frames TapSlot runs after the last piece.
      if (fits == values.end() || !TapSlot(*fits)) return false;
    }
    return InState(CashierLevel::State::End);
  }

  // Slots are named by their value in cents. The result says only that the tap landed, not that
  // the piece was accepted; the two frames let the level react before its state is read.
  bool TapSlot(int value) {
    const bool tapped = sim_.Tap("Slot " + std::to_string(value));
    sim_.Frames(2);
    return tapped;
  }

  bool Won() {
    // A win shows as the saved level moving up by one from the number given to Start.
    const int next = level_ + 1;
    return sim_.RunUntil([next] { return Pelko::Runtime::DataManager::Instance()->GetLevel() == next; }, 5);
  }

 private:
  // Borrowed, so the session must outlive the bot.
  GameSession& game_;
  engine::Simulator& sim_;
  int level_ = 0;
};

TEST(CashierBot, WinsEveryLevelTemplateByScanningCollectingAndGivingExactChange) {
  for (const int level : kCashierLevels) {
    GameSession game;
    PlayEndWatch watch;
    game.Start({false, level});
    CashierBot bot(game);
    ASSERT_TRUE(bot.Start(level)) << level;
    const float price = Level()->price();
    EXPECT_EQ(Shown("Price"), "?") << level;
    ASSERT_TRUE(bot.Scan()) << level;
    EXPECT_EQ(Shown("Price"), Pelko::Runtime::MoneyText::Price(price)) << level;
    EXPECT_EQ(Shown("Info"), "Collect Payment!") << level;
    const int payment = static_cast<int>(Level()->payment());
    // The tutorial's sale costs 5 and is paid with 6, so the margin of at least 5 dollars holds
    // only for later loops.
    if (!Level()->isFirstLoop()) {
      EXPECT_GE(payment, static_cast<int>(price) + 5) << level;
    }
    int laidDown = 0;
    for (const auto& piece : Level()->cashRegister->payment()) laidDown += piece->value;
    EXPECT_EQ(laidDown, payment * 100) << "the customer pays the whole payment, level " << level;
    ASSERT_TRUE(bot.Collect()) << level;
    // The price is rounded to the nearest cent because a single-precision product can fall just
    // below it. A payment of 7 for a price of 2.01 leaves 700 - 201 = 499.
    EXPECT_EQ(Level()->remainingChangeCents(), payment * 100 - static_cast<int>(std::lround(price * 100)))
        << level;
    ASSERT_TRUE(bot.GiveChange()) << level;
    EXPECT_NE(Shown("Info").find("$0.00</color>"), std::string::npos) << Shown("Info");
    EXPECT_TRUE(bot.Won()) << level;
    EXPECT_TRUE(watch.EachPlayEndedOnce()) << level;
    EXPECT_EQ(watch.wins(), 1) << level;
    for (const auto& slot : Level()->cashRegister->slots)
      EXPECT_NEAR(slot->transform().localScale().x, 1, 1e-4)
          << "quick taps leave " << slot->name() << " grown";
  }
}

// The cashier cannot be lost: wrong taps are refused and the play goes on to its win.
TEST(CashierBot, RefusesWrongTapsAndStillWinsOnce) {
  for (const int level : {kCashierLevels[0], kCashierLevels[1]}) {
    GameSession game;
    PlayEndWatch watch;
    game.Start({false, level});
    CashierBot bot(game);
    ASSERT_TRUE(bot.Start(level)) << level;
    EXPECT_TRUE(bot.TapSlot(100));
    EXPECT_TRUE(game.sim().Tap("Customer Slot"));
    game.sim().Frames(5);
    EXPECT_TRUE(InState(CashierLevel::State::Scanner)) << "taps before the scan do nothing, level " << level;
    ASSERT_TRUE(bot.Scan()) << level;
    EXPECT_TRUE(bot.TapSlot(1));
    EXPECT_EQ(PiecesIn("Change Area"), 0u) << "no change before the payment is in, level " << level;
    ASSERT_TRUE(bot.Collect()) << level;

    const int due = Level()->remainingChangeCents();
    const bool firstLoop = Level()->isFirstLoop();
    // Too much, and on the tutorial's loop anything but the exact amount.
    std::vector<int> wrong = {10000};
    // One cent is below the amount due, yet the tutorial's loop refuses it as inexact. Later loops
    // would accept it as part of the change, so it is not a wrong tap there.
    if (firstLoop) wrong.push_back(1);
    // Makes sure that the 10000 piece really is more than the change due.
    ASSERT_LT(due, 10000) << level;
    for (const int value : wrong) {
      EXPECT_TRUE(bot.TapSlot(value)) << value;
      EXPECT_EQ(Level()->remainingChangeCents(), due) << "refused " << value << ", level " << level;
      EXPECT_EQ(PiecesIn("Change Area") + PiecesIn("Coin Area"), 0u) << value;
      EXPECT_TRUE(InState(CashierLevel::State::GiveChange)) << value;
    }
    EXPECT_TRUE(game.sim().Tap("Customer Slot"));
    game.sim().Frames(5);
    EXPECT_EQ(watch.ends(), 0) << "the play is still on, level " << level;
    ASSERT_TRUE(bot.GiveChange()) << level;
    EXPECT_TRUE(bot.Won()) << level;
    // Runs on past the win so that a second end of the same play would be counted.
    game.sim().Seconds(1);
    EXPECT_TRUE(watch.EachPlayEndedOnce()) << level;
    EXPECT_EQ(watch.wins(), 1) << level;
  }
}

}  // namespace
}  // namespace game_test
