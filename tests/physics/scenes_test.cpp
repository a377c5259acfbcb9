#include <gtest/gtest.h>

#include "physics/physics_fixture.h"

namespace engine::testing {
namespace {

using PhysicsScenesTest = PhysicsTest;

// Each scene has its own world; a body that survives a load carries on in the survivors' one.
TEST_F(PhysicsScenesTest, SurvivorKeepsItsBodyAcrossASceneLoad) {
  SceneManager& scenes = runtime.scenes();
  GameObject* ball = nullptr;
  scenes.Register(1, "street", [&](Scene& scene) {
    GameObject* ground = scene.Create("ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    ball = scene.Create("ball");
    ball->transform().SetPosition({0, 0.5f, 0});
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
  });
  scenes.Register(2, "shop", [](Scene& scene) {
    GameObject* floor = scene.Create("floor");
    floor->transform().SetPosition({0, -10.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
  });
  scenes.LoadScene(1);
  runtime.Step(kStep);
  Simulate(0.5);
  ASSERT_NE(ball, nullptr);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.01f);

  DontDestroyOnLoad(ball);
  scenes.LoadScene(2);
  Simulate(3);
  // The street's ground went with its scene; the shop's floor is in another world.
  EXPECT_LT(ball->transform().position().y, -20);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{ball->transform().position() + Vector3(0, 5, 0), {0, -1, 0}}, &hit));
  EXPECT_EQ(hit.transform, &ball->transform());
}

}  // namespace
}  // namespace engine::testing
