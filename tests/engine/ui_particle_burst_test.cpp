/*
 * Plays particle bursts frame by frame and reads the particles back from the mesh the component
 * builds. The fixture fixes the speed and turns gravity off, so distances can be predicted
 * exactly; individual tests change these before calling Play. A frame lasts a sixtieth of a
 * second, which turns frame counts into times.
 */
#include "engine/ui/sprite.h"
#include "engine/ui/ui_particle_burst.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

class UiParticleBurstTest : public UiTest {
 protected:
  void SetUp() override {
    canvas = MakeCanvas();
    burst = MakeRect("Burst", canvas, {0.5f, 0.5f}, {0, 0}, {100, 100})->gameObject().AddComponent<UIParticleBurst>();
    burst->count = 12;
    burst->lifetime = {0.5f, 0.8f};
    // Equal ends of the range give every particle the same speed.
    burst->speed = {400, 400};
    burst->gravity = 0;
    burst->color = {1, 1, 1, 1};
    burst->endColor = {1, 1, 1, 0};
  }
  const UIMesh& Mesh() { return burst->Mesh(burst->rectTransform().rect(), 1); }
  // Distance of each quad's centre from the rect's centre.
  std::vector<float> Distances() {
    std::vector<float> out;
    const UIMesh& m = Mesh();
    // Each particle is a quad of four vertices. The first and third are opposite corners, so their
    // midpoint is its centre even if the quad is turned.
    for (size_t i = 0; i + 3 < m.vertices.size(); i += 4)
      out.push_back(glm::length((m.vertices[i].position + m.vertices[i + 2].position) / 2.0f));
    return out;
  }

  Canvas* canvas = nullptr;
  UIParticleBurst* burst = nullptr;
};

TEST_F(UiParticleBurstTest, FliesOutFadesAndIsGoneAfterItsLifetime) {
  EXPECT_TRUE(Mesh().vertices.empty());
  burst->Play();
  EXPECT_TRUE(burst->isPlaying());
  for (float d : Distances()) EXPECT_NEAR(d, 0, 1e-3f);
  EXPECT_EQ(Distances().size(), 12u);
  for (int i = 0; i < 15; ++i) Frame();  // 0.25 s
  // 400 units a second for 0.25 s.
  for (float d : Distances()) EXPECT_NEAR(d, 100, 1);
  // Lifetimes run from 0.5 to 0.8 s, so after 0.25 s a particle has between 0.5 and about 0.69 of
  // its alpha left.
  EXPECT_LT(Mesh().vertices[0].color.a, 0.7f);
  EXPECT_GT(Mesh().vertices[0].color.a, 0.4f);
  // Now 55 frames or about 0.92 s in, beyond the longest lifetime.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_TRUE(Mesh().vertices.empty());
  EXPECT_FALSE(burst->isPlaying());
}

TEST_F(UiParticleBurstTest, GravityPullsEveryParticleDownAndASeedRepeatsTheBursts) {
  burst->gravity = -800;
  // Straight up without spread, so height alone shows the effect of gravity.
  burst->direction = 90;
  burst->spread = 0;
  burst->Play();
  for (int i = 0; i < 30; ++i) Frame();  // 0.5 s: 400 * 0.5 up, 0.5 * 800 * 0.25 down
  const UIMesh& m = Mesh();
  ASSERT_FALSE(m.vertices.empty());
  EXPECT_NEAR((m.vertices[0].position.y + m.vertices[2].position.y) / 2, 200 - 100, 1);

  // A fresh emitter with a seed, one frame into its first burst.
  const auto firstBurst = [&](int seed) {
    auto* fresh = CreateUIObject("Fresh", &canvas->transform())->gameObject().AddComponent<UIParticleBurst>();
    fresh->seed = seed;
    fresh->speed = {100, 900};
    fresh->Play();
    // Right after Play all particles sit at the centre. They have to move before the seed can show
    // in their positions.
    Frame();
    std::vector<float> x;
    for (const OverlayVertex& v : fresh->Mesh(fresh->rectTransform().rect(), 1).vertices) x.push_back(v.position.x);
    Destroy(&fresh->gameObject());
    return x;
  };
  EXPECT_EQ(firstBurst(3), firstBurst(3));
  EXPECT_NE(firstBurst(3), firstBurst(4));
}

// The texture follows the sprite name from one read to the next, as it does for images.
TEST_F(UiParticleBurstTest, TextureFollowsTheSpriteName) {
  Image* image = MakeImage("Icon", canvas, {0, 0}, {40, 40});
  const std::pair<const char*, const Texture*> steps[] = {
      {"circle", Sprites::Get("circle")->texture}, {"star", Sprites::Get("star")->texture}, {"", nullptr},
      {"circle", Sprites::Get("circle")->texture}};
  // The empty name in the middle must clear the texture, and the return to the first name must
  // bring it back.
  for (const auto& [name, texture] : steps) {
    burst->sprite = name;
    image->sprite = name;
    EXPECT_EQ(burst->mainTexture(), texture) << name;
    EXPECT_EQ(image->mainTexture(), texture) << name;
  }
}

}  // namespace
}  // namespace engine
