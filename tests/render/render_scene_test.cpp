/*
 * Draws small scenes through the real renderer and checks single pixels of the resulting
 * screenshots against expected colours. A test builds cameras, objects and overlays in the
 * fixture's runtime, then calls Shoot, which steps the runtime, renders one frame, saves it as a
 * PNG and decodes it again. Expected positions come from the camera's projection or from window
 * coordinates counted from the bottom left, and lit colours from ShadeLit with the current lights.
 * Render settings and the glyph atlas are shared state outside the scene, so tests set the values
 * they depend on, and they remove their overlays after the last shot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <unistd.h>

#include "engine/platform/log.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/render/texture.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/storage/read_file.h"
#include "engine/text/glyph_atlas.h"
#include "render/pixel_checks.h"

namespace engine {
namespace {

// Many tests sample fixed pixels worked out for this size, such as (300, 200) for bare background,
// so another size means going through those positions again.
constexpr int kWidth = 320, kHeight = 240;

// Needs a display: run under xvfb-run -a. Each test runs in a desktop OpenGL 3.3 context and in
// an OpenGL ES 3 one (GetParam()).
class RenderScene : public ::testing::TestWithParam<bool> {
 protected:
  // A skip or a failed assertion in here keeps the test body from running, so the tests use window
  // and renderer without checking them.
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: run the render tests under xvfb-run -a";
    std::string error;
    window = Window::Open({kWidth, kHeight, "render test", false, GetParam()}, &error);
    ASSERT_TRUE(window) << error;
    // Without this, a window that opened with the wrong kind of context would let the suite test
    // one kind twice.
    ASSERT_EQ(window->isGles(), GetParam());
    renderer = CreateRenderer(window.get());
    // The process id keeps test processes running side by side out of each other's pictures.
    dir = std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(::getpid()));
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Each call advances the scene by one step and draws exactly one frame, which tests that count
  // drawn pictures rely on. A failed save, read or decode is reported but does not end the test,
  // as a function returning a value cannot use ASSERT; the caller then gets an empty Bitmap.
  Bitmap Shoot(const char* name) {
    runtime.Step(1.0 / 60);
    renderer->RenderFrame();
    window->Swap();  // as the game does: the screenshot comes after the frame went to the screen
    const auto file = dir / name;
    EXPECT_TRUE(renderer->SaveScreenshot(file));
    std::string error;
    auto bytes = ReadFile(file, &error);
    EXPECT_TRUE(bytes) << error;
    auto img = bytes ? DecodePng(*bytes, &error) : std::nullopt;
    EXPECT_TRUE(img) << error;
    return img ? *img : Bitmap{};
  }

  // The box is centred on `at`, so its front face, seen from a camera at lower z, lies half the
  // depth nearer: at z -0.5 for the default size at z 0.
  GameObject* Box(const char* name, const Vector3& at, const Color& color, const Vector3& size = {1, 1, 1}) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<MeshFilter>()->SetPrimitive({PrimitiveShape::Box, size});
    go->AddComponent<MeshRenderer>()->material()->SetColor(color);
    return go;
  }

  // A camera at `at` turned by `angles` over `background`, one white sun turned by `sunAngles`,
  // no fog and no vignette.
  Camera* LitStage(const Vector3& at, const Vector3& angles, const Color& background, const Vector3& sunAngles) {
    Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->transform().SetPosition(at);
    cam->transform().SetEulerAngles(angles);
    cam->backgroundColor = background;
    GameObject* sun = GameObject::Create("sun");
    sun->AddComponent<Light>()->color = {1, 1, 1, 1};
    sun->transform().SetEulerAngles(sunAngles);
    // Fog and vignette are global settings, not part of the scene. Both would change pixels that
    // the tests compare with the plain result of ShadeLit.
    RenderSettings::fog = false;
    RenderSettings::vignette = 0;
    return cam;
  }

  // Members are destroyed in reverse order: the renderer goes before the window it was created
  // from, and the runtime with the scene goes last.
  Runtime runtime;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::filesystem::path dir;
};

// Declared ahead for the first test; the definition follows it.
int AddOverlayQuad(Rect r, const RenderTexture* picture);

TEST_P(RenderScene, LitPrimitivesOverTheBackgroundAndOverlaysOnTop) {
  Camera* cam = LitStage({0, 0, -6}, {0, 0, 0}, {0.2f, 0.4f, 0.8f, 1}, {20, 10, 0});

  const Color red{0.8f, 0.15f, 0.1f, 1}, green{0.2f, 0.7f, 0.25f, 1};
  Box("red", {-1.5f, 0, 0}, red);
  Box("green", {1.5f, 0, 0}, green);
  GameObject* ball = GameObject::Create("ball");
  ball->transform().SetPosition({0, 1.5f, 2});
  ball->AddComponent<MeshFilter>()->SetPrimitive({PrimitiveShape::Sphere});
  ball->AddComponent<MeshRenderer>()->material()->SetColor({1, 0.9f, 0.2f, 1});

  auto* label = GameObject::Create("label")->AddComponent<TextMesh3D>();
  label->text = "88";
  label->fontSize = 1;
  label->color = {0, 0, 0, 1};
  label->transform().SetPosition({0, -1.6f, 0});

  const int overlay = AddOverlayQuad({0, 0, 20, 20}, nullptr);
  const Bitmap img = Shoot("scene.png");
  Overlays::Remove(overlay);
  // Stops here if the shot failed or has another size, before pixels outside it are read.
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);

  ExpectNear(PixelAt(img, kWidth - 2, kHeight - 2), cam->backgroundColor, "background at the top right corner");
  ExpectNear(PixelAt(img, 5, 5), Color::White(), "overlay quad at the bottom left");
  // The lights as they stand after the frame, so that ShadeLit computes on the CPU what the shader
  // should have drawn.
  const LightingInputs light = LightingInputs::Current();
  struct Expected {
    const char* what;
    Vector3 at;
    Color color;
  };
  // The points lie in the middle of the front faces, whose normal (0, 0, -1) looks at the camera
  // at z -6.
  for (const Expected& e : {Expected{"red box front", {-1.5f, 0, -0.5f}, red}, Expected{"green box front", {1.5f, 0, -0.5f}, green}}) {
    const Vector3 s = cam->WorldToScreenPoint(e.at);
    ExpectNear(PixelAt(img, int(s.x), int(s.y)), ShadeLit(e.color, Color::Black(), {0, 0, -1}, light), e.what);
  }
  // Dark glyph pixels where the label is, background around it.
  const Vector3 labelAt = cam->WorldToScreenPoint({0, -1.6f, 0});
  // Searches 61 by 25 pixels around the label instead of fixed ones, as the exact glyph shapes are
  // not known here. Blue tells text from background: 0 for the black glyphs, 0.8 behind them, with
  // the limit at 0.3.
  int dark = 0;
  for (int dy = -12; dy <= 12; ++dy)
    for (int dx = -30; dx <= 30; ++dx)
      if (PixelAt(img, int(labelAt.x) + dx, int(labelAt.y) + dy).b < 0.3f) ++dark;
  EXPECT_GT(dark, 40) << "the 3D text is drawn";
  const Vector3 ballOnScreen = cam->WorldToScreenPoint({0, 1.5f, 2});
  // Only a lower bound, as the shade on the curved surface is not worked out: the ball's own red
  // is 1, the background's 0.2.
  EXPECT_GT(PixelAt(img, int(ballOnScreen.x), int(ballOnScreen.y)).r, 0.5f) << "the yellow ball is drawn";
}

// A quad covering a screen rectangle, showing a render texture or plain white.
int AddOverlayQuad(Rect r, const RenderTexture* picture) {
  // The callback keeps the bare pointer and is used for as long as the overlay stays registered,
  // so callers remove the overlay by the returned id before the texture goes out of scope.
  return Overlays::Add(0, [r, picture](OverlayDrawList& list) {
    // Indices count from the start of the whole list, so they are shifted by the vertices other
    // overlays have already added.
    const uint32_t base = uint32_t(list.vertices.size());
    const Color white = Color::White();
    list.vertices.push_back({{r.x, r.y}, {0, 0}, white});
    list.vertices.push_back({{r.x + r.width, r.y}, {1, 0}, white});
    list.vertices.push_back({{r.x + r.width, r.y + r.height}, {1, 1}, white});
    list.vertices.push_back({{r.x, r.y + r.height}, {0, 1}, white});
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // The first index is taken after the six were inserted, hence the size minus 6.
    list.commands.push_back({nullptr, picture, false, {}, uint32_t(list.indices.size() - 6), 6});
  });
}

// The two screen cameras split the window at x 160, and the overlay shows the texture over x 10 to
// 50 and y 190 to 230. The samples at (60, 20) and (300, 20) therefore see only a camera's
// background, and the one at (30, 210) is the middle of the overlay.
TEST_P(RenderScene, RenderTextureCameraShowsInAnOverlayAndViewportsSplitTheScreen) {
  RenderTexture picture(64, 64);
  Camera* rtCam = GameObject::Create("rtCam")->AddComponent<Camera>();
  rtCam->backgroundColor = {1, 0.5f, 0, 1};
  rtCam->SetTargetTexture(&picture);
  rtCam->depth = 5;  // drawn first all the same: texture cameras go before the screen

  Camera* left = GameObject::Create("left")->AddComponent<Camera>();
  left->backgroundColor = {0, 0, 1, 1};
  left->rect = {0, 0, 0.5f, 1};
  Camera* right = GameObject::Create("right")->AddComponent<Camera>();
  right->backgroundColor = {0, 1, 0, 1};
  right->rect = {0.5f, 0, 0.5f, 1};
  right->depth = 1;
  EXPECT_EQ(right->pixelWidth(), kWidth / 2);

  const int overlay = AddOverlayQuad({10, kHeight - 50.0f, 40, 40}, &picture);
  const Bitmap img = Shoot("split.png");
  Overlays::Remove(overlay);
  ExpectNear(PixelAt(img, 60, 20), left->backgroundColor, "left half");
  ExpectNear(PixelAt(img, kWidth - 20, 20), right->backgroundColor, "right half");
  ExpectNear(PixelAt(img, 30, kHeight - 30), rtCam->backgroundColor, "the render texture in the overlay");
  // Shown at 40 by 40 on the screen, which must not resize the texture itself.
  EXPECT_EQ(picture.width(), 64) << "the texture keeps its size";
}

// Around the first screen camera the screen is black, also after its rect changes; a later
// camera and the overlays still draw there.
TEST_P(RenderScene, WhatTheFirstCameraLeavesIsBlackUnderLaterCamerasAndOverlays) {
  Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->backgroundColor = {0, 0, 1, 1};
  Camera* corner = GameObject::Create("corner")->AddComponent<Camera>();
  corner->backgroundColor = {0, 1, 0, 1};
  corner->rect = {0.8f, 0.8f, 0.2f, 0.2f};
  corner->depth = 1;
  RenderSettings::vignette = 0;
  const int overlay = AddOverlayQuad({0, 0, 20, 20}, nullptr);
  struct Case {
    Rect rect;
    Color left, centre, right;  // at the middle height
  };
  const Color black = Color::Black(), blue = cam->backgroundColor;
  // Samples are taken at x 30, 170 and 290. The first rect covers x 80 to 240, so only the middle
  // one is blue. The second ends at x 160, so 170 must turn black although the case before drew it
  // blue. The third fills the window.
  const Case cases[] = {
      {{0.25f, 0.25f, 0.5f, 0.5f}, black, blue, black},
      {{0, 0, 0.5f, 1}, blue, black, black},
      {{0, 0, 1, 1}, blue, blue, blue},
  };
  for (const Case& c : cases) {
    cam->rect = c.rect;
    const Bitmap img = Shoot("outside.png");
    const std::string rect = " with the rect at x " + std::to_string(c.rect.x) + " width " + std::to_string(c.rect.width);
    ExpectNear(PixelAt(img, 30, kHeight / 2), c.left, "left" + rect);
    // Ten pixels right of the middle, clear of the edge at x 160 that the second case puts there.
    ExpectNear(PixelAt(img, kWidth / 2 + 10, kHeight / 2), c.centre, "centre" + rect);
    ExpectNear(PixelAt(img, kWidth - 30, kHeight / 2), c.right, "right" + rect);
    // The later camera starts at x 256 and y 192, so (310, 230) is inside it in every case.
    ExpectNear(PixelAt(img, kWidth - 10, kHeight - 10), corner->backgroundColor, "the later camera" + rect);
    ExpectNear(PixelAt(img, 5, 5), Color::White(), "the overlay" + rect);
  }
  Overlays::Remove(overlay);
}

// A texture's picture is drawn again only when something its camera sees has changed. The steps
// run in order on one scene and each builds on the state left by those before, so moving or
// dropping one changes what the later ones should show.
TEST_P(RenderScene, RenderTextureFollowsWhatItFilms) {
  RenderTexture picture(64, 64);
  Camera* rtCam = GameObject::Create("rtCam")->AddComponent<Camera>();
  rtCam->transform().SetPosition({0, 0, -5});
  rtCam->backgroundColor = {1, 0.5f, 0, 1};
  // Films every layer but 3, the one the unfilmed box is put on.
  rtCam->cullingMask = ~(1 << 3);
  rtCam->SetTargetTexture(&picture);
  Camera* screen = GameObject::Create("screen")->AddComponent<Camera>();
  screen->backgroundColor = Color::Black();
  // Far to the side at first, so the texture shows only its background until a step moves the box
  // in front.
  GameObject* box = Box("box", {100, 0, 0}, Color::White());
  MaterialPtr look = box->GetComponent<MeshRenderer>()->material();
  // Unlit, so the material's colour arrives on the screen unchanged by any light.
  look->lit = false;
  // In front of the texture's camera, on a layer it leaves out.
  GameObject* unfilmed = Box("unfilmed", {0.5f, 0.5f, -1}, Color::White());
  unfilmed->SetLayer(3);
  const Color purple{0.5f, 0, 0.6f, 1}, green{0, 0.8f, 0.2f, 1}, blue{0.1f, 0.2f, 0.9f, 1};

  struct Step {
    const char* what;
    std::function<void()> change;
    Color shows;
    bool drawn;  // the texture's picture is drawn again
  };
  // The colours are copied when the array is built, before any step runs: the first two rows hold
  // the orange background even though the third step changes it to purple. The lambdas work on the
  // live objects by reference.
  const Step steps[] = {
      {"first picture", [] {}, rtCam->backgroundColor, true},
      {"nothing changed", [] {}, rtCam->backgroundColor, false},
      {"new background", [&] { rtCam->backgroundColor = purple; }, purple, true},
      {"box moved in front", [&] { box->transform().SetPosition({0, 0, 0}); look->SetColor(green); }, green, true},
      {"box recoloured", [&] { look->SetColor(blue); }, blue, true},
      {"unfilmed box moved and the screen camera turned",
       [&] {
         // Now straight between the texture's camera at z -5 and the blue box: if it were filmed,
         // the sample would turn white.
         unfilmed->transform().SetPosition({0, 0, -2});
         screen->transform().SetEulerAngles({0, 20, 0});
       },
       blue, false},
      {"camera turned away", [&] { rtCam->transform().SetEulerAngles({0, 90, 0}); }, purple, true},
      {"camera turned back", [&] { rtCam->transform().SetEulerAngles({0, 0, 0}); }, blue, true},
      {"box hidden", [&] { box->SetActive(false); }, purple, true},
      {"nothing changed after hiding", [] {}, purple, false},
  };
  const int overlay = AddOverlayQuad({10, kHeight - 50.0f, 40, 40}, &picture);
  for (const Step& step : steps) {
    step.change();
    // Read before the shot, so the difference covers just this one frame. A step that changes two
    // things, such as the box's place and colour, still adds only one picture.
    const uint64_t before = renderer->texturePicturesDrawn();
    // The middle of the overlay quad, which shows the middle of the texture, where its camera
    // looks straight ahead.
    ExpectNear(PixelAt(Shoot("rt.png"), 30, kHeight - 30), step.shows, step.what);
    EXPECT_EQ(renderer->texturePicturesDrawn(), before + (step.drawn ? 1 : 0)) << step.what;
  }
  Overlays::Remove(overlay);
}

// Boxes sharing a mesh and a material are drawn as instances of one draw: each where it stands,
// each lit along its own turned normals.
TEST_P(RenderScene, CopiesOfOneMeshAndMaterialEachStandAndShadeAsTheirOwn) {
  Camera* cam = LitStage({0, 0, -8}, {0, 0, 0}, Color::Black(), {20, 10, 0});
  auto shared = std::make_shared<Material>("shared", Color{0.8f, 0.3f, 0.2f, 1});
  struct Copy {
    Vector3 at;
    Vector3 euler;
  };
  // Two copies stay unturned and two turn about x, by -35 and 30 degrees, so a copy shaded with
  // another's normals, or drawn at another's place, gives a wrong pixel.
  const Copy copies[] = {{{-3, 1, 0}, {0, 0, 0}}, {{-1, -1, 0}, {-35, 0, 0}}, {{1, 1, 0}, {0, 0, 0}},
                         {{3, -1, 0}, {30, 0, 0}}};
  for (const Copy& c : copies) {
    GameObject* box = Box("copy", c.at, Color::White(), {0.8f, 0.8f, 0.8f});
    // Replaces the white material that Box set, so white showing up in the picture would mean the
    // shared one was not used.
    box->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    box->transform().SetEulerAngles(c.euler);
  }
  const Bitmap img = Shoot("copies.png");
  const LightingInputs light = LightingInputs::Current();
  for (const Copy& c : copies) {
    const Quaternion turn = EulerDegrees(c.euler);
    // The box is 0.8 deep, so the centre of its front face is 0.4 from its middle, turned along
    // with the box; the face's normal turns the same way.
    const Vector3 s = cam->WorldToScreenPoint(c.at + turn * Vector3(0, 0, -0.4f));
    ExpectNear(PixelAt(img, int(s.x), int(s.y)), ShadeLit(shared->color(), Color::Black(), turn * Vector3(0, 0, -1), light),
               "a copy's front face");
  }
}

// A floor reaching behind the camera is cut at the near plane; the cut triangles keep the
// floor's colour all the way to the bottom corners.
TEST_P(RenderScene, AFloorCutByTheNearPlaneKeepsItsColour) {
  LitStage({0, 1, 0}, {20, 0, 0}, {0.2f, 0.4f, 0.8f, 1}, {50, 30, 0});
  const Color sand{0.9f, 0.8f, 0.6f, 1};
  // The top face is at height 0 (-0.05 plus half of 0.1), one unit below the camera, and reaches
  // from z -60 to 140, well behind the camera at z 0.
  Box("floor", {0, -0.05f, 40}, sand, {200, 0.1f, 200});
  const Bitmap img = Shoot("floor.png");
  // One colour serves for all the samples: the top is flat, its normal points straight up, and
  // LitStage has turned off the fog and vignette that would vary it across the picture.
  const Color want = ShadeLit(sand, Color::Black(), {0, 1, 0}, LightingInputs::Current());
  for (const auto& [x, y] : {std::pair{2, 2}, {kWidth / 2, 2}, {kWidth - 3, 2}, {kWidth / 2, kHeight / 3}})
    ExpectNear(PixelAt(img, x, y), want, "floor at " + std::to_string(x) + "," + std::to_string(y));
}

// At full strength the middle stays white and a corner falls below half. The top right corner is
// sampled for that, since the overlay covers the bottom left one.
TEST_P(RenderScene, VignetteDarkensTheCornersOfThePictureNotTheOverlays) {
  GameObject::Create("cam")->AddComponent<Camera>()->backgroundColor = Color::White();
  RenderSettings::vignette = 1;
  const int overlay = AddOverlayQuad({0, 0, 20, 20}, nullptr);
  const Bitmap img = Shoot("vignette.png");
  // Reset right after the shot, as the setting is global and would stay on for whatever is drawn
  // next.
  RenderSettings::vignette = 0;
  Overlays::Remove(overlay);
  ExpectNear(PixelAt(img, kWidth / 2, kHeight / 2), Color::White(), "the middle");
  EXPECT_LT(PixelAt(img, kWidth - 2, kHeight - 2).r, 0.5f) << "a corner";
  ExpectNear(PixelAt(img, 5, 5), Color::White(), "the overlay over the darkened corner");
}

TEST_P(RenderScene, ScreenshotBeforeAnyFrameIsRefused) {
  // Collects log messages from here on, so the refusal can be checked by its text as well as by
  // the result and the absent file.
  LogCapture log;
  EXPECT_FALSE(renderer->SaveScreenshot(dir / "none.png"));
  EXPECT_TRUE(log.Contains("no frame"));
  EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));
}

// A quad over a screen rectangle with the whole of a texture (or plain colour) on it.
void PushQuad(OverlayDrawList& list, Rect r, const Texture* texture, Color color, bool opaque = false) {
  // As in AddOverlayQuad, the indices start after the vertices already in the list, so several
  // quads can be pushed in one callback.
  const uint32_t base = uint32_t(list.vertices.size());
  list.vertices.push_back({{r.x, r.y}, {0, 0}, color});
  list.vertices.push_back({{r.x + r.width, r.y}, {1, 0}, color});
  list.vertices.push_back({{r.x + r.width, r.y + r.height}, {1, 1}, color});
  list.vertices.push_back({{r.x, r.y + r.height}, {0, 1}, color});
  list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  list.commands.push_back({texture, nullptr, false, {}, uint32_t(list.indices.size() - 6), 6, opaque});
}

// Overlay quads read through the shared atlas: a placed picture shows its own texels (its rim
// keeps the edges clean), an opaque panel replaces what is under it, a translucent quad blends
// (white from the atlas's white block).
TEST_P(RenderScene, OverlayPicturesFromTheAtlasOpaquePanelsAndBlendedQuads) {
  Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
  RenderSettings::vignette = 0;
  Texture picture(2, 2, "quadrants");
  // Rows run from the bottom up: red and green first, then blue and yellow above them.
  const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
  std::copy(texels, texels + 16, picture.EditPixels().begin());
  // The picture has to be in the atlas, or the quad would not test reading from it. It is placed
  // after its pixels are filled in.
  ASSERT_NE(GlyphAtlas::Shared().Place(picture), nullptr);
  const Color panel{0.3f, 0.5f, 0.7f, 1};
  const int overlay = Overlays::Add(0, [&](OverlayDrawList& list) {
    PushQuad(list, {20, 20, 40, 40}, &picture, Color::White());
    // Covers x 100 to 228 and y 20 to 148, so the sample at (101, 147) sits just inside its top
    // left corner.
    PushQuad(list, {100, 20, 128, 128}, nullptr, panel, true);
    PushQuad(list, {240, 20, 40, 40}, nullptr, {1, 1, 1, 0.5f});
  });
  const Bitmap img = Shoot("atlas.png");
  Overlays::Remove(overlay);
  struct Expected {
    const char* what;
    int x, y;
    Color color;
  };
  // Each texel covers 20 pixels, with centres at 30 and 50 in both directions. The samples at 21
  // to 26 and at 58 lie beyond those centres, towards the rim, where filtering has no other colour
  // of the picture to mix in. The blended quad gives 0.5 * 1 + 0.5 * 0.2 = 0.6.
  const Expected expected[] = {
      {"picture bottom left", 21, 21, {1, 0, 0, 1}},       {"picture bottom right", 58, 21, {0, 1, 0, 1}},
      {"picture top left", 21, 58, {0, 0, 1, 1}},          {"picture top right", 58, 58, {1, 1, 0, 1}},
      {"picture inside a quadrant", 25, 26, {1, 0, 0, 1}}, {"opaque panel", 101, 147, panel},
      {"opaque panel centre", 164, 84, panel},             {"blended quad", 260, 40, {0.6f, 0.6f, 0.6f, 1}},
      {"background", 300, 200, cam->backgroundColor}};
  for (const Expected& e : expected)
    ExpectNear(PixelAt(img, e.x, e.y), e.color, e.what, 4.0f / 255);
}

// Outside a camera's rect the frame is black, also beside an opaque panel that covers only part of
// that strip; under the panel it is the panel.
TEST_P(RenderScene, OutsideTheCameraIsBlackWhereNoOpaquePanelCoversIt) {
  Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->backgroundColor = {0.2f, 0.4f, 0.9f, 1};
  cam->rect = {0, 0, 0.5f, 1};
  RenderSettings::vignette = 0;
  const Color panel{0.9f, 0.6f, 0.1f, 1};
  const int overlay = Overlays::Add(0, [&](OverlayDrawList& list) {
    // x 170 to 320 and y 0 to 220: this leaves a gap of 10 pixels beside the camera's half,
    // sampled at x 164, and a strip of 20 above the panel, sampled at y 232.
    const Rect r{kWidth / 2 + 10.0f, 0, kWidth / 2 - 10.0f, kHeight - 20.0f};
    list.vertices.push_back({{r.x, r.y}, {0, 0}, panel});
    list.vertices.push_back({{r.x + r.width, r.y}, {1, 0}, panel});
    list.vertices.push_back({{r.x + r.width, r.y + r.height}, {1, 1}, panel});
    list.vertices.push_back({{r.x, r.y + r.height}, {0, 1}, panel});
    // Counted from 0, and the command starts at index 0, which holds because this is the only
    // overlay the test adds.
    list.indices.insert(list.indices.end(), {0, 1, 2, 0, 2, 3});
    list.commands.push_back({nullptr, nullptr, false, {}, 0, 6, true});
  });
  const Bitmap img = Shoot("strip.png");
  Overlays::Remove(overlay);
  struct Expected {
    const char* what;
    int x, y;
    Color color;
  };
  const Expected expected[] = {{"the camera's rect", 40, 120, cam->backgroundColor},
                               {"beside the panel", kWidth / 2 + 4, 120, Color::Black()},
                               {"above the panel", kWidth - 40, kHeight - 8, Color::Black()},
                               {"under the panel", kWidth - 40, 120, panel}};
  for (const Expected& e : expected) ExpectNear(PixelAt(img, e.x, e.y), e.color, e.what, 4.0f / 255);
}

// The same pixels placed in the atlas and kept in a texture of their own draw alike, stretched so
// that filtering mixes neighbours and reaches the edges; glyphs added after it went to the driver
// must neither bleed into it nor wipe it.
TEST_P(RenderScene, APictureReadsTheSameFromTheAtlasAsFromItsOwnTexture) {
  GameObject::Create("cam")->AddComponent<Camera>()->backgroundColor = {0.1f, 0.3f, 0.2f, 1};
  RenderSettings::vignette = 0;
  Texture inAtlas(5, 3, "placed"), own(5, 3, "own");
  for (Texture* t : {&inAtlas, &own}) {
    auto& px = t->EditPixels();
    // Gives neighbouring bytes clearly different values, 13, 80, 147, 214, 25 and so on, so that a
    // shifted or swapped texel shows.
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t((i * 67 + 13) % 256);
    // Bytes 3, 11, 19 and so on are the alphas of every second texel. The others keep their
    // pattern value, such as 226 for the second texel.
    for (size_t i = 3; i < px.size(); i += 8) px[i] = 255;  // opaque and translucent texels
  }
  ASSERT_NE(GlyphAtlas::Shared().Place(inAtlas), nullptr);
  // 73 by 47 pixels for 5 by 3 texels is no whole-number scale, so most pixels fall between texel
  // centres and are mixed.
  constexpr Rect kAtlasQuad{20, 30, 73, 47}, kOwnQuad{120, 30, 73, 47};
  const int overlay = Overlays::Add(0, [&](OverlayDrawList& list) {
    PushQuad(list, kAtlasQuad, &inAtlas, Color::White());
    PushQuad(list, kOwnQuad, &own, Color::White());
  });
  // Sends the atlas to the driver with the picture in it, so that the glyphs added below have to
  // go up as a later change.
  Shoot("atlas_vs_own_first.png");
  const std::vector<uint8_t> glyph(40 * 30, 200);
  for (int i = 0; i < 3; ++i) GlyphAtlas::Shared().Add(40, 30, glyph.data());
  // The picture must still have its place after the glyphs came in.
  ASSERT_NE(GlyphAtlas::Shared().Place(inAtlas), nullptr);
  const Bitmap img = Shoot("atlas_vs_own.png");
  Overlays::Remove(overlay);
  int differing = 0;
  // Starts one pixel outside the quad and ends one past it, so a quad drawn too large on either
  // side is caught as well.
  for (int y = -1; y <= int(kAtlasQuad.height); ++y)
    for (int x = -1; x <= int(kAtlasQuad.width); ++x) {
      const Color a = PixelAt(img, int(kAtlasQuad.x) + x, int(kAtlasQuad.y) + y);
      const Color b = PixelAt(img, int(kOwnQuad.x) + x, int(kOwnQuad.y) + y);
      const float most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      // Two 8-bit steps pass and three fail. Each differing pixel is counted, but only the first
      // five are reported, to keep the output short.
      if (most > 2.5f / 255 && ++differing <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << ": atlas " << a.r << " " << a.g << " " << a.b << ", own "
                      << b.r << " " << b.g << " " << b.b;
    }
  EXPECT_EQ(differing, 0);
}

// Glyphs added after the glyph atlas went to the driver show: only their cells are sent again.
TEST_P(RenderScene, GlyphsAddedAfterTheAtlasWasUploadedShow) {
  GameObject::Create("cam")->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
  RenderSettings::vignette = 0;
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  // Draws one atlas cell in red: PushQuad maps the quad to the whole texture, then its four
  // vertices get coordinates inside the cell, one texel in from each side, so filtering at the
  // quad's edge stays within the cell.
  const auto cellQuad = [&atlas](OverlayDrawList& list, Rect r, const GlyphAtlas::Cell& c) {
    PushQuad(list, r, &atlas.texture(), {1, 0, 0, 1});
    for (size_t i = list.vertices.size() - 4; i < list.vertices.size(); ++i) {
      Vector2& uv = list.vertices[i].uv;
      uv = atlas.UV(c.x + 1 + uv.x * (c.width - 2), c.y + 1 + uv.y * (c.height - 2));
    }
  };
  const std::vector<uint8_t> full(16 * 16, 255), half(16 * 16, 128);
  const GlyphAtlas::Cell first = atlas.Add(16, 16, full.data());
  GlyphAtlas::Cell later{};
  bool added = false;
  const int overlay = Overlays::Add(0, [&](OverlayDrawList& list) {
    cellQuad(list, {20, 20, 30, 30}, first);
    // The second cell is filled in only after the first shot, so the flag keeps it out of that
    // frame; the callback reads both by reference.
    if (added) cellQuad(list, {80, 20, 30, 30}, later);
  });
  Shoot("glyphs_before.png");
  later = atlas.Add(16, 16, half.data());
  added = true;
  const Bitmap img = Shoot("glyphs_after.png");
  Overlays::Remove(overlay);
  ExpectNear(PixelAt(img, 35, 35), {1, 0, 0, 1}, "the glyph sent first");
  // Coverage 128 of 255 lets the blue background through: red becomes 128/255 and blue 127/255. A
  // cell that was never sent would not give this mix.
  ExpectNear(PixelAt(img, 95, 35), {128 / 255.0f, 0, 127 / 255.0f, 1}, "the glyph added later", 4.0f / 255);
}

// Runs each test twice, with the parameter passed to Window::Open: false gives the desktop
// context, true the ES 3 one.
INSTANTIATE_TEST_SUITE_P(Contexts, RenderScene, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Es3" : "Core33"; });

}  // namespace
}  // namespace engine
