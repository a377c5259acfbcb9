/*
 * Checks that a screen point picks the nearest collider through the main camera, and that the
 * dispatcher offers picking only while a collider exists. Tests project world positions to screen
 * points and feed them back to the shared dispatcher.
 */
#include <gtest/gtest.h>

#include "engine/input/pointer_dispatcher.h"
#include "engine/render/camera.h"
#include "physics/physics_fixture.h"

namespace engine::testing {
namespace {

class PointerPickingTest : public PhysicsTest {
 protected:
  void SetUp() override {
    GameObject* eye = Object("camera", {0, 1, -10});
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<Camera>();
  }
  Vector2 ScreenOf(const GameObject& go) const { return Vector2(camera->WorldToScreenPoint(go.transform().position())); }
  Camera* camera = nullptr;
};

TEST_F(PointerPickingTest, PicksTheFrontMostColliderUnderThePoint) {
  GameObject* front = Box("front", {0, 1, 0}, {1, 1, 1});
  GameObject* back = Box("back", {0, 1, 3}, {4, 4, 1});
  auto& dispatcher = PointerDispatcher::Current();
  auto hit = dispatcher.Raycast(ScreenOf(*front));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, front);
  // Depth runs from the camera at z = -10 to the crate's front face at z = -0.5.
  EXPECT_NEAR(hit->depth, 9.5f, 1e-3f);
  // Beside the front crate, the wall behind it.
  hit = dispatcher.Raycast(Vector2(camera->WorldToScreenPoint({1.5f, 1, 3})));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, back);
  EXPECT_FALSE(dispatcher.Raycast({1, 1}));
  // A tap by name lands where the object is not hidden.
  auto point = dispatcher.ScreenPointOf(*front);
  ASSERT_TRUE(point);
  EXPECT_EQ(dispatcher.Raycast(*point)->object, front);
}

TEST_F(PointerPickingTest, OfferedOnlyWhileCollidersExist) {
  auto& dispatcher = PointerDispatcher::Current();
  // SetUp has already added a camera, so a camera alone does not count.
  EXPECT_FALSE(dispatcher.hasRaycasters());
  GameObject* crate = Box("crate", {0, 1, 0}, {1, 1, 1});
  EXPECT_TRUE(dispatcher.hasRaycasters());
  Destroy(crate);
  // The destroyed crate's collider is gone only once a step has run.
  runtime.Step(kStep);
  EXPECT_FALSE(dispatcher.hasRaycasters());
}

}  // namespace
}  // namespace engine::testing
