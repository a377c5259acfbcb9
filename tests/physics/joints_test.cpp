/*
 * Checks hinge, fixed and cone-twist joints by their effect on bodies: when they break, how far
 * they let a body turn, what motors and springs do, and when they take hold. The tests build a
 * body, configure its joint, step the physics and compare positions and the angles the joint
 * reports. A joint with no connected body holds its object to a fixed point in the world. Angles
 * and limits are in degrees, and the checks leave a margin for the solver's give.
 */
#include <gtest/gtest.h>

#include "engine/physics/joints.h"
#include "physics/physics_fixture.h"

namespace engine::testing {
namespace {

using JointTest = PhysicsTest;

// One load on the hinge: the sign's mass in kg, the force in newtons the hinge bears, and whether
// it should give way.
struct BreakCase {
  float mass;
  float breakForce;
  bool breaks;
};

class HingeBreakTest : public PhysicsTest, public ::testing::WithParamInterface<BreakCase> {};

// A sign hangs from a hinge at its top edge; the hinge carries its weight.
TEST_P(HingeBreakTest, BreaksOnlyAboveItsBreakForce) {
  GameObject* sign = Box("sign", {0, 5, 0}, {1, 1, 0.1f}, GetParam().mass);
  auto* hinge = sign->AddComponent<HingeJoint>();
  hinge->anchor = {0, 0.5f, 0};
  hinge->breakForce = GetParam().breakForce;
  int breaks = 0;
  float reported = 0;
  hinge->onJointBreak.Add([&](float force) {
    ++breaks;
    reported = force;
  });
  // Breaking destroys the hinge, which would leave the raw pointer dangling. The Ref turns false
  // instead, so it shows whether the joint is still there.
  Ref<HingeJoint> ref(hinge);
  Simulate(1);
  if (GetParam().breaks) {
    EXPECT_EQ(breaks, 1);
    // The callback gets the limit that was passed, not the load: a 2.2 kg sign pulls with about
    // 21.6 N but 20 is reported.
    EXPECT_FLOAT_EQ(reported, GetParam().breakForce);
    EXPECT_FALSE(ref);
    // Free fall covers about 4.9 m in the second simulated, so a sign released early on ends near
    // 0.
    EXPECT_LT(sign->transform().position().y, 1);
  } else {
    EXPECT_EQ(breaks, 0);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(sign->transform().position().y, 5, 0.01f);
    EXPECT_NEAR(glm::length(hinge->currentForce()), GetParam().mass * 9.81f, 0.5f);
  }
}

// At 9.81 m/s² the loads are about 9.8 and 18.6 N, below the limit of 20, then 21.6 and 49 N above
// it. The middle two sit close to the limit on either side.
INSTANTIATE_TEST_SUITE_P(Loads, HingeBreakTest,
                         ::testing::Values(BreakCase{1, 20, false}, BreakCase{1.9f, 20, false},
                                           BreakCase{2.2f, 20, true}, BreakCase{5, 20, true}));

TEST_F(JointTest, HingeTurnsOnlyAboutItsAxisWithinLimits) {
  GameObject* door = Box("door", {0.5f, 1, 0}, {1, 2, 0.1f}, 10);
  door->GetComponent<Rigidbody>()->SetUseGravity(false);
  auto* hinge = door->AddComponent<HingeJoint>();
  // The door's centre is at x = 0.5, so this anchor puts the hinge line at x = 0 in the world.
  hinge->anchor = {-0.5f, 0, 0};
  hinge->axis = {0, 1, 0};
  hinge->useLimits = true;
  hinge->limits = {-30, 45};
  auto* rb = door->GetComponent<Rigidbody>();
  // One step before the push, so that the joint is already in place when the impulse acts.
  Simulate(0.02);
  // Pushes at the edge away from the hinge, 1 m from its line, for the greatest turning effect.
  rb->AddForceAtPosition({0, 0, 10}, {1, 1, 0}, ForceMode::Impulse);
  // Both extremes are kept over 2 s, because the door may have bounced back from its limit by the
  // end.
  float lowest = 0, highest = 0;
  for (int i = 0; i < 100; ++i) {
    Simulate(0.02);
    lowest = std::min(lowest, hinge->angle());
    highest = std::max(highest, hinge->angle());
  }
  // Swung one way, it stops at that limit (and may bounce back) and never passes either.
  EXPECT_TRUE(std::abs(highest - 45) < 2 || std::abs(lowest + 30) < 2) << lowest << " " << highest;
  EXPECT_GE(lowest, -32);
  EXPECT_LE(highest, 47);
  EXPECT_NEAR(door->transform().position().y, 1, 0.01f);
  // The anchor, taken back into the world, must still be where it started: the door turns without
  // sliding off its hinge.
  const Vector3 hingeLine = door->transform().TransformPoint({-0.5f, 0, 0});
  EXPECT_NEAR(glm::length(hingeLine - Vector3(0, 1, 0)), 0, 0.01f);
}

TEST_F(JointTest, HingeMotorDrivesTowardsItsSpeed) {
  GameObject* wheel = Box("wheel", {0, 3, 0}, {1, 1, 1}, 1);
  wheel->GetComponent<Rigidbody>()->SetUseGravity(false);
  // Drag would hold the wheel below the motor's speed.
  wheel->GetComponent<Rigidbody>()->SetAngularDrag(0);
  auto* hinge = wheel->AddComponent<HingeJoint>();
  hinge->axis = {0, 0, 1};
  hinge->useMotor = true;
  hinge->motor = {90, 50};
  Simulate(1);
  EXPECT_NEAR(hinge->velocity(), 90, 1);
  // One second at 90 degrees per second gives about 90 degrees; the margin allows for the run-up.
  EXPECT_NEAR(hinge->angle(), 90, 5);
}

TEST_F(JointTest, HingeSpringPullsTowardsItsTarget) {
  GameObject* flap = Box("flap", {0, 3, 0}, {1, 1, 1}, 1);
  flap->GetComponent<Rigidbody>()->SetUseGravity(false);
  auto* hinge = flap->AddComponent<HingeJoint>();
  hinge->axis = {0, 0, 1};
  hinge->useSpring = true;
  // The last value is the target angle; the 5 s run gives the swing time to die down there.
  hinge->spring = {20, 3, 30};
  Simulate(5);
  EXPECT_NEAR(hinge->angle(), 30, 1);
}

TEST_F(JointTest, FixedJointCarriesTheConnectedBody) {
  GameObject* anchor = Box("anchor", {0, 5, 0}, {1, 1, 1}, 1);
  anchor->GetComponent<Rigidbody>()->SetKinematic(true);
  // The centres are 1.1 m apart and the boxes 1 m high, so a gap of 0.1 m separates them and the
  // joint alone carries the load.
  GameObject* load = Box("load", {0, 3.9f, 0}, {1, 1, 1}, 1);
  auto* joint = load->AddComponent<FixedJoint>();
  joint->connectedBody = anchor->GetComponent<Rigidbody>();
  Simulate(1);
  EXPECT_NEAR(load->transform().position().y, 3.9f, 0.01f);
  // The kinematic anchor is moved in one jump; the joint has to bring the load after it.
  anchor->transform().SetPosition({2, 5, 0});
  Simulate(1);
  EXPECT_NEAR(load->transform().position().x, 2, 0.05f);
  // Without the joint it falls.
  Destroy(joint);
  Simulate(1);
  EXPECT_LT(load->transform().position().y, 0);
}

TEST_F(JointTest, JointWaitsForItsConnectedBody) {
  GameObject* anchor = Box("anchor", {0, 5, 0}, {1, 1, 1}, 1);
  auto* anchorBody = anchor->GetComponent<Rigidbody>();
  anchorBody->SetKinematic(true);
  anchor->SetActive(false);
  GameObject* load = Box("load", {0, 3.9f, 0}, {1, 1, 1}, 1);
  // Until the anchor is active nothing holds the load, so gravity stays off to keep it at the
  // offset the joint should take up.
  load->GetComponent<Rigidbody>()->SetUseGravity(false);
  auto* joint = load->AddComponent<FixedJoint>();
  joint->connectedBody = anchorBody;
  Simulate(0.1);
  anchor->SetActive(true);
  load->GetComponent<Rigidbody>()->SetUseGravity(true);
  Simulate(1);
  // Had the joint not formed once the anchor came on, a second of gravity would have dropped the
  // load by almost 5 m.
  EXPECT_NEAR(load->transform().position().y, 3.9f, 0.01f);
}

// An upper arm hanging from its shoulder: swings stop at the cone's two limits and turns at the twist limit.
TEST_F(JointTest, ConeTwistHoldsItsLimbWithinTheConeAndTheTwist) {
  // A maxSwing of 0 marks the case that is not pushed sideways: it must stay nearly upright, and
  // no limit is expected to be reached.
  struct Case {
    const char* what;
    Vector3 push;     // impulse at the hand
    Vector3 twist;    // angular impulse about the arm
    float maxSwing;   // the limit the push runs into
    float maxTwist;
  };
  const Case cases[] = {
      {"towards the swing axis", {2, 0, 0}, {0, 0, 0}, 15, 20},
      {"towards the third axis", {0, 0, 2}, {0, 0, 0}, 50, 20},
      {"twisted", {0, 0, 0}, {0, 0.03f, 0}, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* arm = Box("arm", {0, 4.5f, 0}, {0.2f, 1, 0.2f}, 1);
    auto* rb = arm->GetComponent<Rigidbody>();
    rb->SetAngularDrag(0);
    auto* joint = arm->AddComponent<ConeTwistJoint>();
    joint->anchor = {0, 0.5f, 0};
    // The twist axis runs down the arm from the shoulder at y = 5. As the cases show, swingLimit1
    // bounds the tilt towards the swing axis x, and swingLimit2 the tilt towards z.
    joint->axis = {0, -1, 0};
    joint->swingAxis = {1, 0, 0};
    joint->swingLimit1 = 15;
    joint->swingLimit2 = 50;
    joint->twistLimit = 20;
    Simulate(0.04);
    rb->AddForceAtPosition(c.push, arm->transform().TransformPoint({0, -0.5f, 0}), ForceMode::Impulse);
    rb->AddTorque(c.twist, ForceMode::Impulse);
    float swing = 0, twist = 0;
    for (int i = 0; i < 60; ++i) {
      Simulate(0.02);
      // Measures the tilt from the arm's own up direction, independently of the joint. Rounding
      // can push the dot product just past 1, where acos gives NaN, hence the clamp.
      const float tilt = glm::degrees(std::acos(std::clamp(glm::dot(arm->transform().up(), Vector3(0, 1, 0)), -1.0f, 1.0f)));
      // The largest value is kept because the arm swings back after meeting the limit.
      swing = std::max(swing, tilt);
      twist = std::max(twist, std::abs(joint->twistAngle()));
      EXPECT_NEAR(glm::length(arm->transform().TransformPoint({0, 0.5f, 0}) - Vector3(0, 5, 0)), 0, 0.03f);
    }
    // Bullet's limits give a little under a hard push.
    if (c.maxSwing > 0) {
      EXPECT_NEAR(swing, c.maxSwing, 6);
    }
    EXPECT_LE(swing, c.maxSwing + 6);
    // The angle the joint reports must agree with the tilt measured from the transform at the same
    // moment.
    EXPECT_NEAR(joint->swingAngle(), glm::degrees(std::acos(std::clamp(glm::dot(arm->transform().up(), Vector3(0, 1, 0)), -1.0f, 1.0f))), 1);
    if (c.twist != Vector3(0)) {
      EXPECT_NEAR(twist, c.maxTwist, 6);
    }
    EXPECT_LE(twist, c.maxTwist + 6);
    // The next case builds its arm in the same place, so this one is removed and a step is run
    // first.
    Destroy(arm);
    Simulate(0.02);
  }
}

}  // namespace
}  // namespace engine::testing
