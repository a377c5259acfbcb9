/*
 * Draws a picture read from a PNG on disk and compares screen pixels with the colours put into it,
 * first from the front and then, tinted, from behind. The fixture writes the file into a temporary
 * folder and points the read-only data folder there, so the sprite finds it by name. That folder
 * setting is static state, so teardown puts the old value back. The test turns world points into
 * pixels through the same camera that drew the frame.
 */
#include <string>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folders.h"
#include "render/window_fixture.h"

namespace engine {
namespace {

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kSky{0.2f, 0.3f, 0.5f, 1};

// Sampled pictures round one step more than flat colours.
constexpr float kSampledTolerance = 4.0f / 255;

// A picture file the renderer has never seen: red over green, with a clear stripe on the right.
class RenderSprite : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A skip in the base class only leaves the base SetUp, so without this return the rest would
    // run with no window and an empty dir.
    if (IsSkipped()) return;
    saved = DataFolders::ReadOnly();
    DataFolders::SetReadOnly(dir / "data");
    Bitmap flag;
    flag.width = 16;
    flag.height = 16;
    flag.pixels.resize(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        uint8_t* p = &flag.pixels[(size_t(y) * 16 + x) * 4];
        const bool top = y < 8;  // PNG rows run top to bottom
        p[0] = top ? 255 : 0;
        p[1] = top ? 0 : 255;
        // Columns 12 to 15 are clear. On a sprite 2 units wide around the origin they span x 0.5
        // to 1, which is why 0.85 is sampled below.
        p[3] = x < 12 ? 255 : 0;
      }
    ASSERT_TRUE(AtomicFile::Write(dir / "data/sprites/test_flag.png", EncodePng(flag)));
  }
  void TearDown() override {
    // Empty after a skipped setup, when the folder was not changed.
    if (!saved.empty()) DataFolders::SetReadOnly(saved);
    WindowTest::TearDown();
  }
  std::filesystem::path saved;
};

TEST_F(RenderSprite, PictureFromAPngFileIsDrawnTheRightWayUp) {
  Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->transform().SetPosition({0, 0, -5});
  cam->backgroundColor = kSky;
  GameObject* go = GameObject::Create("flag");
  auto* sprite = go->AddComponent<SpriteRenderer>();
  sprite->sprite = "test_flag";
  sprite->size = {2, 2};
  const Bitmap img = Shoot("sprite.png");
  ASSERT_EQ(img.width, kWidth);

  const auto at = [&](float x, float y) {
    const Vector3 s = cam->WorldToScreenPoint({x, y, 0});
    return PixelAt(img, int(s.x), int(s.y));
  };
  ExpectNear(at(-0.5f, 0.5f), kRed, "upper half", kSampledTolerance);
  ExpectNear(at(-0.5f, -0.5f), kGreen, "lower half", kSampledTolerance);
  ExpectNear(at(0.85f, 0.5f), kSky, "the clear stripe shows what is behind", kSampledTolerance);
  ExpectNear(at(0, 1.5f), kSky, "above the sprite", kSampledTolerance);

  // Tinted, and seen from behind: still drawn, mirrored.
  sprite->material()->SetColor({0.5f, 0.5f, 0.5f, 1});
  cam->transform().SetPosition({0, 0, 5});
  cam->transform().LookAt({0, 0, 0});
  const Bitmap back = Shoot("back.png");
  const Vector3 s = cam->WorldToScreenPoint({-0.5f, 0.5f, 0});
  // The point is in world space, so it stays on the opaque red part from this side too: red 1
  // times tint 0.5 gives 0.5.
  ExpectNear(PixelAt(back, int(s.x), int(s.y)), {0.5f, 0, 0, 1}, "tinted upper half from behind", kSampledTolerance);
}

}  // namespace
}  // namespace engine
