/*
 * Builds sprites in front of a camera and checks both their generated meshes and the draw lists
 * gathered from the render world. The fixture's runtime is a member, so it exists before SetUp
 * creates the camera, and tests change a sprite or the camera and collect again to see the effect.
 * Mesh checks measure the area and centre of the triangles facing -z, the side towards the camera.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

class SpriteRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->transform().SetPosition({0, 0, -10});
  }
  SpriteRenderer* Sprite(const char* name, Vector3 at, Vector2 size = {2, 2}) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* s = go->AddComponent<SpriteRenderer>();
    s->size = size;
    return s;
  }
  // Sorting is part of the helper because the tests read draw order from item positions.
  DrawList Collect() {
    DrawList list;
    RenderWorld::Current()->Collect(RenderView::Of(*cam), list);
    list.Sort();
    return list;
  }
  // The area of the side facing -z, and the centre of that area.
  static std::pair<float, Vector2> FrontArea(const Mesh& m) {
    float area = 0;
    Vector2 weighted(0);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
      // Half the cross product's z is the signed area, negative when the triangle faces -z:
      // (-1,-1), (-1,1), (1,1) gives -4 / 2 = -2 and adds 2 to the area.
      const float signedArea = glm::cross(b - a, c - a).z / 2;
      if (signedArea >= 0) continue;  // the back side
      area -= signedArea;
      // Each triangle's centroid counts by its area, so the result does not depend on how the mesh
      // is cut into triangles.
      weighted -= signedArea * Vector2(a + b + c) / 3.0f;
    }
    return {area, area > 0 ? weighted / area : Vector2(0)};
  }

  Runtime runtime;
  Camera* cam = nullptr;
};

TEST_F(SpriteRendererTest, ArcShowsTheFilledPartClockwiseFromTheTop) {
  struct Case {
    float arc1;  // degrees left unfilled
    float area;
    Vector2 centre;
  };
  // A 2 x 2 quad: half filled is its right half, centred at x = 0.5.
  const Case cases[] = {{360, 0, {0, 0}}, {180, 2, {0.5f, 0}}, {0, 4, {0, 0}}, {270, 1, {0.5f, 0.5f}}};
  SpriteRenderer* ring = Sprite("ring", {0, 0, 0});
  ring->material()->SetFloat("_Arc1", 360);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arc1);
    ring->material()->SetFloat("_Arc1", c.arc1);
    const auto [area, centre] = FrontArea(ring->mesh());
    EXPECT_NEAR(area, c.area, 1e-4f);
    EXPECT_NEAR(centre.x, c.centre.x, 0.02f);
    EXPECT_NEAR(centre.y, c.centre.y, 0.02f);
    EXPECT_EQ(Collect().Count(DrawPass::Transparent), c.area > 0 ? 1u : 0u);
  }
  // Without the property the whole quad shows.
  EXPECT_NEAR(FrontArea(Sprite("plain", {0, 0, 0})->mesh()).first, 4, 1e-4f);
}

TEST_F(SpriteRendererTest, SortingOrderGoesBeforeDistanceAndBillboardsFaceTheCamera) {
  SpriteRenderer* near = Sprite("near", {0, 0, -2});
  SpriteRenderer* far = Sprite("far", {0, 0, 5});
  // The near sprite is 8 units from the camera and the far one 15, so by distance the far one is
  // drawn first; the lower order overrides that.
  near->sortingOrder = -1;
  DrawList list = Collect();
  ASSERT_EQ(list.items().size(), 2u);
  EXPECT_EQ(list.items()[0].material, near->sharedMaterial().get());
  near->sortingOrder = 0;
  list = Collect();
  EXPECT_EQ(list.items()[0].material, far->sharedMaterial().get());

  // Turned away from the camera, a billboard still shows its face to it.
  far->transform().SetEulerAngles({0, 90, 0});
  far->billboard = true;
  // Moving the camera sideways tells facing the camera apart from merely facing -z.
  cam->transform().SetPosition({3, 0, -10});
  cam->transform().LookAt({0, 0, 5});
  list = Collect();
  const DrawItem& item = list.items()[0].material == far->sharedMaterial().get() ? list.items()[0] : list.items()[1];
  // A w of 0 leaves the translation out, and normalizing removes the scale.
  const Vector3 normal = glm::normalize(Vector3(item.model * Vector4(0, 0, -1, 0)));
  EXPECT_NEAR(glm::dot(normal, -cam->transform().forward()), 1, 1e-4f);
}

}  // namespace
}  // namespace engine
