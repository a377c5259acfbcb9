/*
 * Sets up a crate with a collider, body, hinge and agent, copies it with Instantiate and compares
 * the settings one by one, then runs the physics to see that the copied hinge really holds the
 * copy.
 */
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/joints.h"
#include "engine/scene/instantiate.h"
#include "physics/physics_fixture.h"

namespace engine::testing {
namespace {

using CopiesTest = PhysicsTest;

// A copy of a physics object is the same body: every setting travels through the fields.
TEST_F(CopiesTest, CopyKeepsShapesBodiesAndJoints) {
  Ground();
  GameObject* original = Box("crate", {0, 4, 0}, {2, 1, 1}, 3);
  auto* box = original->GetComponent<BoxCollider>();
  // The values differ from one another and from plain defaults, so a setting lost in the copy
  // shows up.
  box->SetCenter({0, 0.5f, 0});
  box->SetMaterial({0.2f, 0.7f});
  auto* rb = original->GetComponent<Rigidbody>();
  rb->SetDrag(0.5f);
  rb->SetConstraints(kFreezeRotationY);
  auto* hinge = original->AddComponent<HingeJoint>();
  hinge->axis = {0, 0, 1};
  hinge->breakForce = 123;
  hinge->useLimits = true;
  hinge->limits = {-10, 20};
  auto* agent = original->AddComponent<NavMeshAgent>();
  agent->speed = 7;

  // The quaternion is given w first, so this is no rotation.
  GameObject* copy = Instantiate(*original, {5, 4, 0}, Quaternion(1, 0, 0, 0));
  auto* copyBox = copy->GetComponent<BoxCollider>();
  EXPECT_EQ(copyBox->size(), Vector3(2, 1, 1));
  EXPECT_EQ(copyBox->center(), Vector3(0, 0.5f, 0));
  EXPECT_FLOAT_EQ(copyBox->material().friction, 0.2f);
  EXPECT_FLOAT_EQ(copyBox->material().bounciness, 0.7f);
  auto* copyBody = copy->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(copyBody->mass(), 3);
  EXPECT_FLOAT_EQ(copyBody->drag(), 0.5f);
  EXPECT_EQ(copyBody->constraints(), uint32_t(kFreezeRotationY));
  auto* copyHinge = copy->GetComponent<HingeJoint>();
  EXPECT_EQ(copyHinge->axis, Vector3(0, 0, 1));
  EXPECT_FLOAT_EQ(copyHinge->breakForce, 123);
  EXPECT_TRUE(copyHinge->useLimits);
  EXPECT_FLOAT_EQ(copyHinge->limits.max, 20);
  EXPECT_FLOAT_EQ(copy->GetComponent<NavMeshAgent>()->speed, 7);
  // The copy hangs from its own hinge where it was made.
  Simulate(1);
  // Gravity acts on the copy, so without a working hinge it would fall. A hinge still fixed at the
  // original's place would pull it away from x = 5.
  EXPECT_NEAR(copy->transform().position().y, 4, 0.05f);
  EXPECT_NEAR(copy->transform().position().x, 5, 0.05f);
}

}  // namespace
}  // namespace engine::testing
