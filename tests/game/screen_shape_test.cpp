#include <gtest/gtest.h>

#include "core/camera_manager.h"
#include "engine/platform/screen.h"
#include "engine/scene/find.h"
#include "engine/ui/canvas_scaler.h"
#include "game_support/game_session.h"

namespace game_test {
namespace {

// Tall screens set iPhoneX; wide ones (a tablet, a landscape window) set iPad and make the HUD
// match the canvas height.
TEST(ScreenShape, TheScreenRatioSetsTheCameraManagersFlags) {
  struct Case {
    int width, height;
    bool iPhoneX, iPad;
  };
  const Case cases[] = {{1080, 2340, true, false}, {1536, 2048, false, true}, {1080, 1920, false, false},
                        {1280, 720, false, true}};
  for (const Case& c : cases) {
    GameSession game;
    game.Start();
    engine::Screen::SetSize(c.width, c.height);
    ASSERT_TRUE(game.RunToFirstPlayable());
    const auto* cameras = Pelko::Runtime::CameraManager::Instance();
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->iPhoneX, c.iPhoneX) << c.width << "x" << c.height;
    EXPECT_EQ(cameras->iPad, c.iPad) << c.width << "x" << c.height;
    const auto* hud = engine::FindGameObject("HUD Canvas")->GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(hud->matchWidthOrHeight, c.iPad ? 1.0f : 0.0f) << c.width << "x" << c.height;
  }
  engine::Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace game_test
