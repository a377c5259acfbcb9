#include <gtest/gtest.h>

#include <vector>

#include "physics/physics_fixture.h"

namespace engine::testing {
namespace {

// Cans stacked 4-3-2-1 in a row, each resting on the two below, as the pyramid level builds them.
class CanPyramidTest : public PhysicsTest {
 protected:
  static constexpr float kRadius = 0.5f, kHeight = 1.2f, kGap = 0.02f;

  void SetUp() override {
    Ground();
    for (int row = 0; row < 4; ++row)
      for (int i = 0; i < 4 - row; ++i) {
        const float x = (i - (3 - row) * 0.5f) * (2 * kRadius + kGap);
        GameObject* can = Object("can", {x, kHeight * (row + 0.5f), 0});
        auto* shape = can->AddComponent<CylinderCollider>();
        shape->SetRadius(kRadius);
        shape->SetHeight(kHeight);
        can->AddComponent<Rigidbody>()->SetMass(0.4f);
        cans.push_back(can);
        start.push_back(can->transform().position());
      }
  }
  float Drift(size_t i) const { return glm::length(cans[i]->transform().position() - start[i]); }

  std::vector<GameObject*> cans;
  std::vector<Vector3> start;
};

TEST_F(CanPyramidTest, StandsStill) {
  Simulate(10);
  for (size_t i = 0; i < cans.size(); ++i) EXPECT_LT(Drift(i), 0.01f) << "can " << i;
}

TEST_F(CanPyramidTest, FallsWhenHitByABall) {
  Simulate(1);
  // Between the two middle cans of the bottom row, knocking both out.
  GameObject* ball = Ball("ball", {0, 0.6f, -3}, 0.6f, 4);
  ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 12});
  Simulate(3);
  const GameObject* top = cans.back();
  EXPECT_LT(top->transform().position().y, start.back().y - kHeight);
}

}  // namespace
}  // namespace engine::testing
