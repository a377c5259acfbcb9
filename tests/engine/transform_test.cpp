/*
 * Tests how a transform derives its world pose from its parents, what reparenting keeps or
 * changes, how children are found by path, and whether Euler angles survive conversion to
 * quaternions. The fixture starts each test with two separate root objects, which the tests then
 * link as they need.
 */
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
 protected:
  // Members are initialised in the order of their declaration, so the runtime is up before the two
  // objects are created. Keep it first.
  Runtime runtime;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({0, 0, 1});
  // +z rotated 90 degrees about y is +x; scaled by 2.
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
  parent->transform().SetPosition({0, 5, 0});  // children follow a moved parent
  // Rotation and scale are unchanged, so the child keeps its offset of 2 along x from the parent's
  // new place.
  ExpectNear(child->transform().position(), {2, 5, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
  parent->transform().SetPosition({1, 2, 3});
  child->transform().SetPosition({5, 5, 5});
  child->transform().SetParent(&parent->transform(), true);
  ExpectNear(child->transform().position(), {5, 5, 5});
  // The parent has no rotation or scale, so the local position is the plain difference: (5, 5, 5)
  // - (1, 2, 3) = (4, 3, 2).
  ExpectNear(child->transform().localPosition(), {4, 3, 2});
  // With false the local numbers stay, and without a parent they become the world position.
  child->transform().SetParent(nullptr, false);
  ExpectNear(child->transform().position(), {4, 3, 2});
}

TEST_F(TransformTest, SetParentRefusesCycles) {
  child->transform().SetParent(&parent->transform());
  // This would put the parent below its own child; the call is refused and the parent stays a
  // root.
  parent->transform().SetParent(&child->transform());
  EXPECT_EQ(parent->transform().parent(), nullptr);
}

TEST_F(TransformTest, FindsChildrenByNameAndPath) {
  child->transform().SetParent(&parent->transform());
  GameObject* grand = runtime.scenes().activeScene().Create("Head", &child->transform());
  EXPECT_EQ(parent->transform().Find("child"), &child->transform());
  EXPECT_EQ(parent->transform().Find("child/Head"), &grand->transform());
  // A bare name is matched against direct children only; a grandchild needs its full path.
  EXPECT_EQ(parent->transform().Find("Head"), nullptr);
  EXPECT_EQ(parent->transform().Find("child/Nope"), nullptr);
}

TEST(EulerTest, RoundTripsThroughQuaternions) {
  const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {0, 90, 0}, {89, 10, 20}};
  for (const Vector3& e : cases) {
    const Quaternion q = EulerDegrees(e);
    const Quaternion back = EulerDegrees(ToEulerDegrees(q));
    // Different angles can describe the same rotation, so rotations are compared and not angles. q
    // and -q are also the same rotation, hence the absolute value of the dot product, which is 1
    // for equal ones.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
}

}  // namespace
}  // namespace engine
