/*
 * Checks that the camera used for giving change keeps the register in view on a portrait and a
 * landscape screen. Each shape gets its own session, started at level 2, and the corners of the
 * renderers' bounds are tested against the screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/screen.h"
#include "engine/render/drawable.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "game_support/game_session.h"
#include "game_support/on_screen.h"
#include "minigames/cashier/cashier_level.h"

namespace game_test {
namespace {

// The change-giving view shows the whole drawer and the till in portrait and landscape.
TEST(CashierFraming, TheRegisterViewShowsTheDrawerAndTillOnEveryScreenShape) {
  struct Shape {
    int width, height;
  };
  for (const Shape shape : {Shape{540, 960}, Shape{1280, 720}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    GameSession game;
    game.Start({false, 2});
    engine::Screen::SetSize(shape.width, shape.height);
    ASSERT_TRUE(game.RunToFirstPlayable());
    ASSERT_TRUE(game.StartLevel());
    auto* level = engine::FindFirstObjectByType<Pelko::Runtime::CashierLevel>();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->cashierCam);
    // Outranks the other cameras, so the view can be tested without playing through to the change
    // phase. The 180 frames that follow give it time to settle.
    level->cashierCam->priority = 1000;
    game.sim().Frames(180);
    for (const char* part : {"Drawer", "Register Model"}) {
      const engine::GameObject* found = engine::FindGameObject(part);
      ASSERT_NE(found, nullptr) << part;
      for (const engine::RendererComponent* r : found->GetComponentsInChildren<engine::RendererComponent>()) {
        const engine::Bounds b = r->bounds();
        ExpectOnScreen(b.min(), std::string(part) + " min corner");
        ExpectOnScreen(b.max(), std::string(part) + " max corner");
      }
    }
  }
  // The screen size is shared by the whole process, so the portrait size is put back for later
  // tests.
  engine::Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace game_test
