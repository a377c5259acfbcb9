#include <gtest/gtest.h>

#include <string>

#include "engine/platform/screen.h"
#include "game_support/game_session.h"
#include "game_support/on_screen.h"
#include "minigames/shop/shop_bot.h"
#include "minigames/shop/shop_game.h"

namespace shop_test {
namespace framing {

using game_test::GameSession;
using Pelko::Runtime::shop::ShopLevel;

constexpr int kLevels[] = {1, 14, 27, 40, 53, 66};
// Bands a player cannot see the checkout through: the HUD's top row and the banner strip.
constexpr float kTopBand = 0.1f, kBottomBand = 0.1f;
constexpr float kTorsoHeight = 1.2f;  // above a figure's feet

void ExpectInPlayArea(const engine::Vector3& world, const char* what) {
  game_test::ExpectOnScreen(world, what, kBottomBand, kTopBand);
}

// Every level frames its pad, scale, screen, customer and the point goods land in the cart in
// portrait, on a taller phone and in a landscape window.
TEST(ShopFraming, EveryLevelShowsItsCheckoutOnEveryScreenShape) {
  struct Shape {
    int width, height;
  };
  for (const Shape shape : {Shape{540, 960}, Shape{1080, 2340}, Shape{1280, 720}}) {
    for (int level : kLevels) {
      SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " level " +
                   std::to_string(level));
      GameSession game;
      game.Start({false, level});
      engine::Screen::SetSize(shape.width, shape.height);
      ASSERT_TRUE(game.RunToFirstPlayable());
      ASSERT_TRUE(game.StartLevel());
      game.sim().Frames(2);
      const ShopLevel* shop = ShopBot::Level();
      ASSERT_NE(shop, nullptr);
      ExpectInPlayArea(shop->buttonCartSnap->position(), "cart drop point");
      ExpectInPlayArea(shop->scale->position(), "scale");
      ExpectInPlayArea(shop->buttonHolder->transform().position(), "code pad");
      ExpectInPlayArea(shop->scaleText->transform().position(), "weight");
      ExpectInPlayArea(shop->checkSreen->transform().position(), "scanner screen");
      ExpectInPlayArea(shop->holder->position(), "conveyor front");
      for (const auto& figure : shop->buttonSkins)
        if (figure && figure->activeSelf())
          ExpectInPlayArea(figure->transform().position() + engine::Vector3{0, kTorsoHeight, 0}, "customer");
    }
  }
  engine::Screen::SetSize(540, 960);
}

}  // namespace framing
}  // namespace shop_test
