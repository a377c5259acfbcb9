#pragma once

#include <string>

#include "engine/testing/simulator.h"
#include "minigames/shop/shop_item.h"
#include "minigames/shop/shop_level.h"

namespace shop_test {

// Plays the checkout as a player does: reads the scene to find the good at the front, the scale,
// the code on the screen and the card of the ID check, and acts only through taps and drags.
//   ShopBot bot(game.sim());
//   ASSERT_TRUE(bot.PlayGood(ShopBot::Move::right));
class ShopBot {
 public:
  enum class Move { right, wrongCode };

  explicit ShopBot(engine::Simulator& sim) : sim_(sim) {}

  static Pelko::Runtime::shop::ShopLevel* Level();
  static bool IdCheckOpen();
  // The good a player can drag now: at the front, not yet weighed.
  static Pelko::Runtime::shop::ShopItem* FrontGood();

  // Drags the front good onto the scale; true once it is weighed.
  bool WeighFrontGood();
  // Keys a code on the pad, then Enter.
  void Key(const std::string& digits, bool enter = true);
  // The code the screen shows.
  static std::string ShownCode();
  // Answers the card as a player reading its age would; with wrong, the other answer.
  bool AnswerIdCheck(bool wrong = false);
  // One good from the front to its end: weighed, the card answered when asked, its code keyed.
  bool PlayGood(Move move);
  // Every good right until the play is won.
  bool WinLevel();

 private:
  engine::Simulator& sim_;
};

}  // namespace shop_test
