/*
 * Runs ray, sphere and overlap queries against one fixed scene and checks which collider answers,
 * at what distance and under which filters. SetUp places three crates in a row with a wall behind
 * them, so hiding, masking or disabling the middle crate shows up as the same ray reaching the
 * wall instead. Most tests query without stepping the runtime, so changes to layers, triggers and
 * enabled state must reach the queries at once.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/camera.h"
#include "physics/physics_fixture.h"

namespace engine::testing {
namespace {

constexpr int kShelfLayer = 8;

class QueriesTest : public PhysicsTest {
 protected:
  void SetUp() override {
    // Three crates in a row in front of a wall, seen by a camera looking along +z.
    for (int i = 0; i < 3; ++i) crates[i] = Box("crate" + std::to_string(i), {-3.0f + 3 * i, 1, 0}, {1, 1, 1});
    wall = Box("wall", {0, 1, 5}, {20, 10, 1});
    GameObject* eye = Object("camera", {0, 1, -10});
    camera = eye->AddComponent<Camera>();
    // Fixes the pixel space, so that (400, 450) below means 150 pixels off the vertical centre.
    camera->SetTargetSize(800, 600);
  }
  Ray Down(float x) const { return Ray{{x, 10, 0}, {0, -1, 0}}; }
  // Starts level with the camera, 9.5 m from the crates' front faces and 14.5 m from the wall's.
  Ray Forward(float x) const { return Ray{{x, 1, -10}, {0, 0, 1}}; }

  GameObject* crates[3] = {};
  GameObject* wall = nullptr;
  Camera* camera = nullptr;
};

TEST_F(QueriesTest, ScreenPointRayHitsTheColliderDrawnThere) {
  for (GameObject* crate : crates) {
    const Vector3 screen = camera->WorldToScreenPoint(crate->transform().position());
    RaycastHit hit;
    // Projecting a crate's centre and casting back through that pixel must return to the same
    // crate, which ties the two camera conversions together.
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(Vector2(screen)), &hit));
    EXPECT_EQ(hit.collider, crate->GetComponent<Collider>()) << crate->name();
    EXPECT_EQ(hit.transform, &crate->transform());
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_NEAR(hit.distance, glm::length(hit.point - camera->transform().position()), 1e-3f);
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({400, 450}), &hit));
  EXPECT_EQ(hit.transform, &wall->transform());
}

TEST_F(QueriesTest, LayerMasksAndDistanceFilter) {
  crates[1]->SetLayer(kShelfLayer);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Forward(0), &hit, Physics::kInfinity, ~(1 << kShelfLayer)));
  EXPECT_EQ(hit.transform, &wall->transform());
  ASSERT_TRUE(Physics::Raycast(Forward(0), &hit, Physics::kInfinity, 1 << kShelfLayer));
  EXPECT_EQ(hit.transform, &crates[1]->transform());
  // The crate's face is 9.5 m away, so a 9 m ray falls short of it.
  EXPECT_FALSE(Physics::Raycast(Forward(0), &hit, 9));
  // The ignore-raycast layer is left out unless asked for.
  crates[1]->SetLayer(Physics::kIgnoreRaycastLayer);
  ASSERT_TRUE(Physics::Raycast(Forward(0), &hit));
  EXPECT_EQ(hit.transform, &wall->transform());
  ASSERT_TRUE(Physics::Raycast(Forward(0), &hit, Physics::kInfinity, Physics::kAllLayers));
  EXPECT_EQ(hit.transform, &crates[1]->transform());
}

TEST_F(QueriesTest, TriggersAreHitOnlyWhenAsked) {
  crates[1]->GetComponent<BoxCollider>()->SetTrigger(true);
  const int all = Physics::kAllLayers;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Forward(0), &hit, Physics::kInfinity, all, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.transform, &wall->transform());
  ASSERT_TRUE(Physics::Raycast(Forward(0), &hit, Physics::kInfinity, all, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.transform, &crates[1]->transform());
  // Changes the global default, which the next call uses because it passes no trigger option of
  // its own.
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast(Forward(0), &hit));
  EXPECT_EQ(hit.transform, &wall->transform());
}

TEST_F(QueriesTest, DisabledCollidersAreIgnoredUntilEnabled) {
  auto* box = crates[1]->GetComponent<BoxCollider>();
  RaycastHit hit;
  box->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(Forward(0), &hit));
  EXPECT_EQ(hit.transform, &wall->transform());
  EXPECT_TRUE(Physics::OverlapSphere({0, 1, 0}, 0.2f).empty());
  box->SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast(Forward(0), &hit));
  EXPECT_EQ(hit.transform, &crates[1]->transform());
  // Switching off the whole object must hide the collider just as disabling the component did, and
  // switching it on must bring it back.
  crates[1]->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(Forward(0), &hit));
  EXPECT_EQ(hit.transform, &wall->transform());
  crates[1]->SetActive(true);
  ASSERT_TRUE(Physics::Raycast(Forward(0), &hit));
  EXPECT_EQ(hit.transform, &crates[1]->transform());
}

TEST_F(QueriesTest, RaycastAllListsEveryHitNearestFirst) {
  wall->transform().SetPosition({-3, 1, 5});
  // Pushes the moved wall into the physics world now, as no step runs before the query.
  Physics::SyncTransforms();
  const auto hits = Physics::RaycastAll(Forward(-3));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].transform, &crates[0]->transform());
  EXPECT_EQ(hits[1].transform, &wall->transform());
  EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(QueriesTest, SphereCastFindsWhatAThinRayMisses) {
  // Runs midway between crates 0 and 1, 1 m from either side, so a thin ray passes but a sphere of
  // radius 1.2 cannot.
  const Ray between{{-1.5f, 1, -10}, {0, 0, 1}};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(between, &hit));
  EXPECT_EQ(hit.transform, &wall->transform());
  ASSERT_TRUE(Physics::SphereCast(between, 1.2f, &hit));
  // Both crates are touched at the same distance, so either is a valid answer.
  EXPECT_TRUE(hit.transform == &crates[0]->transform() || hit.transform == &crates[1]->transform());
  // The sphere meets the crate edges, 1 m to the side, when its centre is sqrt(1.44 - 1) = 0.663 m
  // short of the face: 10 - 0.5 - 0.663 = 8.837.
  EXPECT_NEAR(hit.distance, 10 - 0.5f - std::sqrt(1.2f * 1.2f - 1.0f), 0.05f);
}

TEST_F(QueriesTest, OverlapsReturnTheCollidersInside) {
  auto sphere = Physics::OverlapSphere({-1.5f, 1, 0}, 1.2f);
  EXPECT_EQ(sphere.size(), 2u);
  // The second argument holds half extents: 4 reaches from x = -4 to 4 and takes in all three
  // crates, where a full width of 4 would touch only the middle one.
  auto box = Physics::OverlapBox({0, 1, 0}, {4, 0.1f, 0.1f});
  EXPECT_EQ(box.size(), 3u);
  auto masked = Physics::OverlapBox({0, 1, 0}, {4, 0.1f, 0.1f}, Quaternion(1, 0, 0, 0), 1 << kShelfLayer);
  EXPECT_TRUE(masked.empty());
  // A long box between two crates reaches both only when turned across the row.
  const Quaternion across = glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0));
  EXPECT_TRUE(Physics::OverlapBox({-1.5f, 1, 0}, {0.1f, 0.1f, 2}).empty());
  // Turned a quarter about y, the 2 m half length lies along x and spans -3.5 to 0.5.
  EXPECT_EQ(Physics::OverlapBox({-1.5f, 1, 0}, {0.1f, 0.1f, 2}, across).size(), 2u);
}

TEST_F(QueriesTest, BoundsFollowScaleAndRotation) {
  GameObject* plank = Box("plank", {0, 5, 0}, {2, 0.2f, 0.2f});
  plank->transform().SetLocalScale({2, 1, 1});
  plank->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 0, 1)));
  const Bounds b = plank->GetComponent<Collider>()->bounds();
  EXPECT_NEAR(b.center.y, 5, 1e-3f);
  // Length 2 scaled by 2 gives 4 m, stood upright by the rotation, so the half size along y is 2.
  // The unscaled 0.2 m thickness leaves 0.1 along x.
  EXPECT_NEAR(b.extents.y, 2, 0.05f);
  EXPECT_NEAR(b.extents.x, 0.1f, 0.05f);
}

TEST_F(QueriesTest, HitOnAChildColliderNamesItAndItsBody) {
  GameObject* cart = Object("cart", {0, 1, -4});
  // The handle covers x from 0.25 to 0.75 and the cart's own box stops at 0.25, so the ray at x =
  // 0.5 meets only the handle.
  GameObject* handle = Object("handle", {0.5f, 1, -4});
  handle->transform().SetParent(&cart->transform());
  handle->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  cart->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  auto* rb = cart->AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Forward(0.5f), &hit));
  EXPECT_EQ(hit.collider, handle->GetComponent<Collider>());
  // The handle has no body of its own; the hit reports the one on its parent, while the transform
  // stays the handle's.
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(hit.transform, &handle->transform());
}

}  // namespace
}  // namespace engine::testing
