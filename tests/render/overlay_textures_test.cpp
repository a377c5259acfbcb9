#include <vector>

#include "engine/render/overlay.h"
#include "engine/render/texture.h"
#include "render/window_fixture.h"

namespace engine {
namespace {

void Fill(Texture& t, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t>& px = t.EditPixels();
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  }
}

void AddQuad(OverlayDrawList& list, const Texture& texture, float x, float h) {
  const uint32_t base = uint32_t(list.vertices.size());
  const float w = 100;
  list.vertices.push_back({{x, 0}, {0, 0}, Color::White()});
  list.vertices.push_back({{x + w, 0}, {1, 0}, Color::White()});
  list.vertices.push_back({{x + w, h}, {1, 1}, Color::White()});
  list.vertices.push_back({{x, h}, {0, 1}, Color::White()});
  OverlayCommand c;
  c.texture = &texture;
  c.firstIndex = uint32_t(list.indices.size());
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
  c.indexCount = 6;
  c.clip = true;  // a clip of its own: each quad is a run
  c.clipRect = {x, 0, w, h};
  list.commands.push_back(c);
}

using OverlayTextures = WindowTest;

// A later run's texture is uploaded while the runs are told apart; the run before it must still
// draw with its own texture.
TEST_F(OverlayTextures, ARunKeepsItsTextureWhenTheNextRunsIsUploadedMeanwhile) {
  // Larger than the atlas takes, so each keeps a texture of its own.
  Texture red(300, 300), blue(300, 300);
  Fill(red, 230, 20, 20);
  const int id = Overlays::Add(0, [&](OverlayDrawList& list) {
    Fill(blue, 20, 20, 230);  // changed every frame, so uploaded again in every frame
    AddQuad(list, red, 0, kHeight);
    AddQuad(list, red, 110, kHeight);
    AddQuad(list, blue, 220, kHeight);
  });
  const Bitmap img = Shoot("runs.png");
  Overlays::Remove(id);
  ASSERT_EQ(img.width, kWidth);
  const Color wantRed{230 / 255.f, 20 / 255.f, 20 / 255.f, 1}, wantBlue{20 / 255.f, 20 / 255.f, 230 / 255.f, 1};
  ExpectNear(PixelAt(img, 50, 120), wantRed, "first run");
  ExpectNear(PixelAt(img, 160, 120), wantRed, "second run, before the new texture");
  ExpectNear(PixelAt(img, 270, 120), wantBlue, "third run");
}

}  // namespace
}  // namespace engine
