/*
 * Exercises rigid bodies through falling, pushing, forces, constraints, sleeping and removal,
 * comparing positions and velocities with values worked out by hand. Tests build objects with the
 * fixture helpers and advance time with Simulate, which rounds to whole 0.02 s steps, so the
 * expected numbers depend on that step. The drop and force-mode tests are parameterised: one body
 * of checks runs over a table of shapes or modes.
 */
#include <gtest/gtest.h>

#include "physics/physics_fixture.h"

namespace engine::testing {
namespace {

using RigidbodyTest = PhysicsTest;

struct DropCase {
  // Becomes part of the generated test's name, so it must be unique in the table and hold only
  // characters googletest accepts there.
  const char* name;
  float restHeight;  // of the object's origin above the ground
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*add)(GameObject&);
};

class DropTest : public PhysicsTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, FallsFreelyThenRestsOnTheGround) {
  Ground();
  // Leaves 1.5 m of free fall under the shape, far more than the first 0.2 s uses up, so the first
  // check sees no contact.
  const float start = GetParam().restHeight + 1.5f;
  GameObject* body = Object("body", {0, start, 0});
  GetParam().add(*body);
  body->AddComponent<Rigidbody>();
  Simulate(0.2);
  // Semi-implicit Euler at 50 Hz: after n steps it has fallen g * dt^2 * n (n + 1) / 2.
  const float fallen = 9.81f * 0.02f * 0.02f * 10 * 11 / 2;
  // Here n is 10, so the fall is 9.81 * 0.0004 * 55 = 0.2158 m.
  EXPECT_NEAR(body->transform().position().y, start - fallen, 1e-4f);
  Simulate(4);
  EXPECT_NEAR(body->transform().position().y, GetParam().restHeight, 0.01f);
  EXPECT_NEAR(body->transform().position().x, 0, 0.01f);
  // The body's up axis still matches the world's, so it came to rest without tipping.
  EXPECT_NEAR(glm::dot(body->transform().up(), Vector3(0, 1, 0)), 1, 1e-4f);
}

// A rest height is the distance from the object's origin down to the shape's lowest point. For the
// offset box that is 1 + 0.5 = 1.5, for the box scaled by 2 it is 2 * 0.5 = 1, and for the hull it
// is the 0.25 its flat base lies below the origin.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DropTest,
    ::testing::Values(
        DropCase{"Box", 0.5f, [](GameObject& g) { g.AddComponent<BoxCollider>(); }},
        DropCase{"Sphere", 0.5f, [](GameObject& g) { g.AddComponent<SphereCollider>(); }},
        DropCase{"Capsule", 1.0f, [](GameObject& g) { g.AddComponent<CapsuleCollider>(); }},
        DropCase{"Cylinder", 0.5f, [](GameObject& g) { g.AddComponent<CylinderCollider>(); }},
        DropCase{"OffsetCentre", 1.5f,
                 [](GameObject& g) { g.AddComponent<BoxCollider>()->SetCenter({0, -1, 0}); }},
        DropCase{"ScaledBox", 1.0f,
                 [](GameObject& g) {
                   g.transform().SetLocalScale({2, 2, 2});
                   g.AddComponent<BoxCollider>();
                 }},
        DropCase{"Hull", 0.25f,
                 [](GameObject& g) {
                   g.AddComponent<MeshCollider>()->SetPoints(
                       {{-1, -0.25f, -1}, {1, -0.25f, -1}, {-1, -0.25f, 1}, {1, -0.25f, 1}, {0, 0.25f, 0}});
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, ChildCollidersMakeOneBody) {
  Ground();
  GameObject* cart = Object("cart", {0, 3, 0});
  for (float x : {-1.0f, 1.0f}) {
    GameObject* wheel = Object("part", {x, 3, 0});
    wheel->transform().SetParent(&cart->transform());
    wheel->AddComponent<BoxCollider>();
  }
  // The colliders sit on the children and the only body is on the parent, so the body has to
  // gather them from below.
  auto* rb = cart->AddComponent<Rigidbody>();
  Simulate(3);
  // It lands level on both parts, as one body.
  EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.01f);
  EXPECT_NEAR(cart->transform().GetChild(0)->position().y, 0.5f, 0.01f);
  EXPECT_NEAR(cart->transform().GetChild(1)->position().y, 0.5f, 0.01f);
  // Two equal boxes at x = -1 and 1 balance at the middle.
  EXPECT_NEAR(rb->worldCenterOfMass().x, 0, 1e-3f);
  EXPECT_EQ(cart->transform().GetChild(0)->gameObject().GetComponent<BoxCollider>()->attachedRigidbody(), rb);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBody) {
  Ground();
  GameObject* ball = Ball("ball", {0, 0.5f, 0});
  Simulate(0.5);
  ball->transform().SetPosition({5, 3, 0});
  Simulate(0.02);
  EXPECT_NEAR(ball->transform().position().x, 5, 1e-4f);
  // One step of gravity lowers the ball by only about 0.004 m, so it has begun falling from its
  // new place and was neither held there nor pulled back.
  EXPECT_LT(ball->transform().position().y, 3);
  EXPECT_GT(ball->transform().position().y, 2.9f);
  Simulate(2);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.01f);
}

TEST_F(RigidbodyTest, KinematicBodyMovesWhereToldAndPushesOthers) {
  Ground();
  GameObject* pusher = Box("pusher", {-3, 0.5f, 0}, {1, 1, 1}, 1);
  auto* rb = pusher->GetComponent<Rigidbody>();
  rb->SetKinematic(true);
  GameObject* crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1}, 1);
  Simulate(0.2);
  EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-5f);  // no gravity on kinematic bodies
  for (int i = 1; i <= 100; ++i) {
    // Each target is 0.04 m further on and gets one step to be reached, a speed of 2 m/s. After
    // 100 steps the pusher is at -3 + 4 = 1.
    rb->MovePosition({-3 + i * 0.04f, 0.5f, 0});
    Simulate(0.02);
  }
  EXPECT_NEAR(pusher->transform().position().x, 1, 1e-4f);
  // The pusher's front face ends at x = 1.5, which puts the crate's centre at 2 or beyond; 1.9
  // allows for slight overlap.
  EXPECT_GT(crate->transform().position().x, 1.9f);
}

struct ForceCase {
  ForceMode mode;
  float expectedSpeed;  // after one step, mass 2, force 1
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsTheModeSays) {
  GameObject* go = Box("body", {0, 10, 0}, {1, 1, 1}, 2);
  auto* rb = go->GetComponent<Rigidbody>();
  // With gravity off, the force is the only thing that changes the velocity.
  rb->SetUseGravity(false);
  rb->AddForce({1, 0, 0}, GetParam().mode);
  Simulate(0.02);
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-5f);
  // The impulse case turns the body with VelocityChange instead. Only the sign of the spin is
  // checked, so the body's inertia does not enter the expected values.
  rb->AddTorque({0, 1, 0}, GetParam().mode == ForceMode::Impulse ? ForceMode::VelocityChange : GetParam().mode);
  Simulate(0.02);
  EXPECT_GT(rb->angularVelocity().y, 0);
}

// With mass 2 and a 0.02 s step, Force gives 1 / 2 * 0.02 = 0.01, Acceleration ignores mass for
// 0.02, Impulse ignores time for 1 / 2 = 0.5, and VelocityChange ignores both for 1.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.01f}, ForceCase{ForceMode::Acceleration, 0.02f},
                                           ForceCase{ForceMode::Impulse, 0.5f},
                                           ForceCase{ForceMode::VelocityChange, 1.0f}));

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
  GameObject* go = Box("body", {0, 10, 0}, {1, 1, 1}, 1);
  auto* rb = go->GetComponent<Rigidbody>();
  // Both gravity and the upward impulse act on the frozen y axis, while z stays free: 5 m/s for a
  // second carries the body past 4.
  rb->SetConstraints(kFreezePositionY | kFreezeRotation);
  rb->AddForce({0, 50, 5}, ForceMode::Impulse);
  rb->AddTorque({3, 3, 3}, ForceMode::Impulse);
  Simulate(1);
  EXPECT_FLOAT_EQ(go->transform().position().y, 10);
  EXPECT_GT(go->transform().position().z, 4);
  EXPECT_NEAR(glm::length(rb->angularVelocity()), 0, 1e-6f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayAndUpWithFalloff) {
  GameObject* near = Ball("near", {2, 0, 0});
  GameObject* far = Ball("far", {6, 0, 0});
  GameObject* outside = Ball("outside", {11, 0, 0});
  for (GameObject* g : {near, far, outside}) g->GetComponent<Rigidbody>()->SetUseGravity(false);
  for (GameObject* g : {near, far, outside})
    g->GetComponent<Rigidbody>()->AddExplosionForce(10, {0, 0, 0}, 10, 1, ForceMode::Impulse);
  // Read without a step, because an impulse shows in the velocity at once.
  const Vector3 vNear = near->GetComponent<Rigidbody>()->velocity();
  const Vector3 vFar = far->GetComponent<Rigidbody>()->velocity();
  EXPECT_GT(vNear.x, 0);
  EXPECT_GT(vNear.y, 0);  // lifted by the upwards modifier
  // Strength falls off linearly with the distance to the centre: 10 * (1 - 2 / 10) = 8 here and 10
  // * (1 - 6 / 10) = 4 for the far ball, each of mass 1. The upwards modifier turns the push
  // without changing its size.
  EXPECT_NEAR(glm::length(vNear), 8, 1e-4f);
  EXPECT_NEAR(glm::length(vFar), 4, 1e-4f);
  // At 11 m the ball is beyond the radius of 10 and gets nothing.
  EXPECT_EQ(outside->GetComponent<Rigidbody>()->velocity(), Vector3(0));
}

TEST_F(RigidbodyTest, RestingBodiesSleepAndWake) {
  Ground();
  GameObject* box = Box("box", {0, 0.5f, 0}, {1, 1, 1}, 1);
  auto* rb = box->GetComponent<Rigidbody>();
  Simulate(4);
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  Simulate(0.1);
  // Rising at 5 m/s for five steps, less 0.06 m lost to gravity, takes the box from 0.5 to about
  // 0.94.
  EXPECT_GT(box->transform().position().y, 0.8f);
}

TEST_F(RigidbodyTest, InactiveBodyStopsAndResumesWithItsVelocity) {
  GameObject* box = Box("box", {0, 10, 0}, {1, 1, 1}, 1);
  auto* rb = box->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({1, 0, 0});
  Simulate(1);
  box->SetActive(false);
  Simulate(1);
  // The first second covers 1 m and the inactive one adds nothing. Reaching 2 after the third
  // shows that the velocity was kept and not reset.
  EXPECT_NEAR(box->transform().position().x, 1, 1e-3f);
  box->SetActive(true);
  Simulate(1);
  EXPECT_NEAR(box->transform().position().x, 2, 1e-3f);
}

TEST_F(RigidbodyTest, RemovingTheRigidbodyLeavesItsCollidersStatic) {
  Ground();
  GameObject* box = Box("box", {0, 5, 0}, {1, 1, 1}, 1);
  Simulate(0.2);
  Destroy(box->GetComponent<Rigidbody>());
  Simulate(1);
  // Sampled a second after the removal, once the box has stopped falling in mid-air, so the next
  // second must leave it unchanged.
  const float y = box->transform().position().y;
  Simulate(1);
  EXPECT_FLOAT_EQ(box->transform().position().y, y);
  EXPECT_TRUE(Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, &hit));
  EXPECT_EQ(&hit.collider->gameObject(), box);
  // The collider still answers queries but no longer belongs to a body.
  EXPECT_EQ(hit.rigidbody, nullptr);
}

}  // namespace
}  // namespace engine::testing
