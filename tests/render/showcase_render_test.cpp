/*
 * Boots the whole application on the showcase scene, runs 60 frames and reads the saved screenshot
 * back to check its colours. The test runs twice, once for each kind of graphics context. The app
 * stays alive until the checks are done, because the main camera and the orange are looked up in
 * its loaded scene to find the pixels to sample.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/assets/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "engine/storage/read_file.h"
#include "engine/testing/app.h"
#include "engine/storage_temp_folder.h"
#include "showcase/showcase_components.h"
#include "render/pixel_checks.h"
#include "showcase/showcase_scene.h"

namespace engine {
namespace {

constexpr int kShotWidth = 1280, kShotHeight = 720;

// Takes red from the high byte: 0x27314a has red 0x27, which is 39, and 39 / 255 is about 0.153.
Color Hex(uint32_t rgb) { return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1}; }

// Where the middle of everything an object draws lands on screen.
Vector2 ScreenCentreOf(const GameObject& object) {
  Bounds b;
  // The first renderer's bounds replace the default box. Encapsulating from the start would pull
  // the origin in and shift the middle. With no renderers the default box's centre is used.
  bool any = false;
  for (const MeshRenderer* r : object.GetComponentsInChildren<MeshRenderer>()) {
    if (any)
      b.Encapsulate(r->bounds());
    else
      b = r->bounds();
    any = true;
  }
  return Vector2(Camera::main()->WorldToScreenPoint(b.center));
}

// Needs a display: run under xvfb-run -a. The showcase in a landscape window for a second, then
// its last frame as the executable's --screenshot writes it; in desktop OpenGL and OpenGL ES 3
// (GetParam()).
class ShowcaseRender : public ::testing::TestWithParam<bool> {};

TEST_P(ShowcaseRender, LandscapeFrameShowsTheWorldThePanelAndTheModels) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY: run the render tests under xvfb-run -a";
  // Both would alter the pixels that are compared with plain colours below; they are static, so
  // they are set before the app boots.
  RenderSettings::fog = false;
  RenderSettings::vignette = 0;
  showcase::RegisterShowcaseComponents(ComponentRegistry::Instance());
  testing::TempFolder folder("showcase-render");
  AppOptions o;
  o.window = {kShotWidth, kShotHeight, "showcase render test", false, GetParam()};
  o.scenes = showcase::ScenesWithShowcase();
  o.scene = "showcase";
  o.frames = 60;
  o.dataDir = folder.path();
  o.screenshot = folder / "showcase.png";
  App app(o);
  std::string error;
  ASSERT_TRUE(app.Boot(&error)) << error;
  ASSERT_EQ(app.Run(), 0);

  auto bytes = ReadFile(o.screenshot, &error);
  ASSERT_TRUE(bytes) << error;
  const std::optional<Bitmap> img = DecodePng(*bytes, &error);
  ASSERT_TRUE(img) << error;
  ASSERT_EQ(img->width, kShotWidth);
  ASSERT_EQ(img->height, kShotHeight);

  // Packs each pixel as one number, red highest, and leaves alpha out, so the set counts distinct
  // visible colours.
  std::set<uint32_t> colours;
  for (size_t i = 0; i < img->pixels.size(); i += 4)
    colours.insert(img->pixels[i] << 16 | img->pixels[i + 1] << 8 | img->pixels[i + 2]);
  EXPECT_GT(colours.size(), 500u) << "a full scene, not a blank or flat frame";

  // Rows count up from the bottom: 716 is close to the top edge, and 10 in the next check is close
  // to the bottom.
  ExpectNear(PixelAt(*img, 3, kShotHeight - 4), Camera::main()->backgroundColor, "sky at the top left corner");
  ExpectNear(PixelAt(*img, kShotWidth - 10, 10), Hex(0x27314a), "the panel below its widgets, docked at the right");
  // At most 896 of the 1280 pixels.
  EXPECT_LT(Camera::main()->pixelRect().width, kShotWidth * 0.7f) << "the world is drawn beside the panel";

  GameObject* orange = FindGameObject("orange");
  ASSERT_NE(orange, nullptr) << "the gallery has a cell per model";
  const Vector2 at = ScreenCentreOf(*orange);
  const Color c = PixelAt(*img, int(at.x), int(at.y));
  // Checks the order of the channels and the gaps between them rather than one exact colour, which
  // leaves room for shading.
  EXPECT_GT(c.r, 0.6f) << "the orange is orange";
  EXPECT_GT(c.r, c.g + 0.15f);
  EXPECT_GT(c.g, c.b + 0.15f);
}

INSTANTIATE_TEST_SUITE_P(Contexts, ShowcaseRender, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Es3" : "Core33"; });

}  // namespace
}  // namespace engine
