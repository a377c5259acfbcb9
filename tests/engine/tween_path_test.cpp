/*
 * Tests waypoint paths and vibrations, first as bare geometry and then through tweens that move a
 * transform. A path answers two kinds of query, by fraction of its length and by waypoint
 * parameter, and the tests hold these against each other. A vibration is a list of offset keys
 * that starts and ends at rest. The tween tests step the fixture's runtime and compare the
 * transform with the same geometry, so a failure in the first group usually explains one in the
 * second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/tween/vibration.h"
#include "engine/tween/waypoint_path.h"
#include "engine/tween_fixture.h"

namespace engine {
namespace {

// Uneven segments, so that walking by curve parameter would not be constant speed.
const std::vector<Vector3> kPoints{{0, 0, 0}, {1, 2, 0}, {6, 2, 1}, {7, -3, 0}};

// Sampling is fine enough for the 0.01 tolerance used below: the straight distances between the
// points add up to about 12.5, so neighbouring samples lie only some 0.003 apart.
float NearestDistance(const WaypointPath& path, const Vector3& point) {
  float best = 1e9f;
  for (int i = 0; i <= 4000; ++i) best = std::min(best, glm::length(path.PointAt(i / 4000.0f) - point));
  return best;
}

TEST(WaypointPathTest, PassesThroughEveryPoint) {
  for (PathType type : {PathType::CatmullRom, PathType::Linear}) {
    const WaypointPath path(kPoints, type, 10);
    for (size_t i = 0; i < kPoints.size(); ++i) {
      // The parameter counts waypoints, so 2 means kPoints[2] exactly, however long the segments
      // before it are.
      EXPECT_EQ(path.PointAtParameter(static_cast<float>(i)), kPoints[i]);
      EXPECT_LT(NearestDistance(path, kPoints[i]), 0.01f) << i;
    }
    EXPECT_EQ(path.PointAt(0), kPoints.front());
    EXPECT_EQ(path.PointAt(1), kPoints.back());
  }
}

TEST(WaypointPathTest, EqualFractionsAreEqualDistances) {
  const WaypointPath path(kPoints, PathType::CatmullRom, 10);
  // Returns the longest of 100 steps divided by the shortest. Perfectly even speed gives 1; chords
  // across bends keep it slightly above that.
  auto spread = [](auto at) {
    std::vector<float> steps;
    for (int i = 0; i < 100; ++i) steps.push_back(glm::length(at((i + 1) / 100.0f) - at(i / 100.0f)));
    const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
    return *hi / *lo;
  };
  EXPECT_LT(spread([&](float f) { return path.PointAt(f); }), 1.02f);
  // Multiplying by 3 stretches 0..1 over the three segments between four points.
  EXPECT_GT(spread([&](float f) { return path.PointAtParameter(f * 3); }), 2.0f);  // the naive walk is not
  EXPECT_NEAR(WaypointPath({{0, 0, 0}, {3, 4, 0}}, PathType::Linear).length(), 5, 1e-5f);
}

TEST(WaypointPathTest, RepeatedPointsAndDegenerateInput) {
  const WaypointPath path({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}, PathType::CatmullRom, 10);
  // The repeated point is dropped, which avoids a segment of zero length.
  EXPECT_EQ(path.points().size(), 2u);
  EXPECT_NEAR(path.PointAt(0.5f).x, 1, 1e-5f);
  EXPECT_EQ(WaypointPath({{1, 1, 1}}).PointAt(0.5f), Vector3(1, 1, 1));
  // An empty path yields the origin instead of failing.
  EXPECT_EQ(WaypointPath().PointAt(0.5f), Vector3(0));
}

using PathTweenTest = TweenFixture;

TEST_F(PathTweenTest, FollowsThePathFromWhereTheTargetIs) {
  transform.SetPosition(kPoints[0]);
  // The first point is left out because the tween begins its path at the target's current
  // position, set just above.
  std::vector<Vector3> waypoints(kPoints.begin() + 1, kPoints.end());
  Tween t = Tweens::Path(transform, waypoints, 2).SetEase(Ease::Linear);
  const WaypointPath expected(kPoints);
  Play(0.5);
  // Half a second of a 2 s linear tween is a quarter of the path's length, not a quarter of its
  // parameter range.
  EXPECT_NEAR(glm::length(transform.position() - expected.PointAt(0.25f)), 0, 1e-4f);
  Play(1.5);
  EXPECT_EQ(transform.position(), kPoints.back());
  EXPECT_FALSE(t.IsActive());
}

TEST_F(PathTweenTest, SpeedBasedRelativeAndLocal) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition(Vector3(100, 0, 0));
  // Passing false keeps the local position at zero under the parent, so local and world x differ
  // by 100 from here on.
  transform.SetParent(&parent->transform(), false);
  // A straight run of 10 at 20 per second takes half a second.
  Tween t = Tweens::LocalPath(transform, {{5, 0, 0}, {10, 0, 0}}, 20, PathType::Linear)
                .SetEase(Ease::Linear)
                .SetSpeedBased()
                .SetRelative();
  Play(0.25);
  EXPECT_NEAR(transform.localPosition().x, 5, 1e-4f);
  EXPECT_NEAR(transform.position().x, 105, 1e-4f);
  Play(0.25);
  EXPECT_FALSE(t.IsActive());
  EXPECT_NEAR(transform.localPosition().x, 10, 1e-4f);
}

TEST_F(PathTweenTest, LookAheadFacesAlongThePath) {
  Tweens::Path(transform, {{0, 0, 5}, {5, 0, 5}}, 2, PathType::Linear).SetEase(Ease::Linear).SetLookAhead(0.01f);
  // The run is 10 long over 2 s: after 0.5 s the object is 2.5 along the z leg, and at 1.75 s it
  // is at 8.75, on the x leg.
  Play(0.5);
  EXPECT_NEAR(glm::length(transform.forward() - Vector3(0, 0, 1)), 0, 1e-3f);
  Play(1.25);
  EXPECT_NEAR(glm::length(transform.forward() - Vector3(1, 0, 0)), 0, 1e-3f);
  Play(0.25);  // at the very end it keeps the last heading
  EXPECT_NEAR(glm::length(transform.forward() - Vector3(1, 0, 0)), 0, 1e-3f);
}

TEST(VibrationTest, PunchSwingsBothWaysAndFades) {
  const Vibration full = Vibration::Punch(Vector3(0, 2, 0), 1, 10, 1);
  // Ten swings a second for one second, plus one more key for the rest position. The shake below
  // follows the same count: 10 * 0.5 + 1 = 6.
  ASSERT_EQ(full.keys().size(), 11u);
  EXPECT_EQ(full.keys()[1], Vector3(0, 2, 0));
  EXPECT_LT(full.keys()[2].y, 0);
  // Keys 2 and 8 lie on the same side of rest, so their sizes can be compared directly to show the
  // fading.
  EXPECT_LT(std::fabs(full.keys()[8].y), std::fabs(full.keys()[2].y));
  EXPECT_EQ(full.At(0), Vector3(0));
  EXPECT_EQ(full.At(1), Vector3(0));
  const Vibration stiff = Vibration::Punch(Vector3(0, 2, 0), 1, 10, 0);
  // With elasticity 0 the punch returns to rest but never crosses to the other side.
  for (const Vector3& k : stiff.keys()) EXPECT_GE(k.y, 0);
}

TEST(VibrationTest, ShakeStaysWithinItsStrengthAndOnItsAxes) {
  // A fixed seed makes the shake the same on every run.
  std::mt19937 random(7);
  const Vector3 strength(20, 10, 0);
  const Vibration shake = Vibration::Shake(strength, 0.5f, 10, 50, true, random);
  ASSERT_EQ(shake.keys().size(), 6u);
  for (const Vector3& k : shake.keys()) {
    EXPECT_LE(std::fabs(k.x), strength.x + 1e-4f);
    EXPECT_LE(std::fabs(k.y), strength.y + 1e-4f);
    EXPECT_EQ(k.z, 0);
  }
  EXPECT_GT(glm::length(shake.keys()[1]), glm::length(shake.keys()[4]));  // fading out
  // Successive swings head roughly back the other way (randomness 50 degrees).
  for (size_t i = 2; i + 1 < shake.keys().size(); ++i)
    EXPECT_LT(glm::dot(glm::normalize(shake.keys()[i] / strength.x), glm::normalize(shake.keys()[i - 1] / strength.x)),
              0.2f)
        << i;
  // The last key is at rest, which is why the loop above stops before it: a zero vector has no
  // direction to normalize.
  EXPECT_EQ(shake.At(1), Vector3(0));
}

TEST_F(PathTweenTest, PunchAndShakeReturnToRest) {
  transform.SetLocalPosition(Vector3(1, 2, 3));
  transform.SetLocalScale(Vector3(2));
  Tween punch = Tweens::PunchScale(transform, Vector3(0.5f), 0.5f);
  Tween shake = Tweens::ShakePosition(transform, 0.75f, Vector3(1, 1, 0), 10, 90);
  Tween turn = Tweens::ShakeRotation(transform, 0.5f, 30);
  bool moved = false;
  // Five frames reach 0.625 s, when the 0.5 s tweens are over but the 0.75 s shake still runs.
  for (int i = 0; i < 5; ++i) {
    Play(0.125);
    // Collected over several frames, since the test needs movement at some point, not at a
    // particular one.
    moved |= transform.localPosition() != Vector3(1, 2, 3);
    EXPECT_NEAR(transform.localPosition().z, 3, 1e-5f);
  }
  EXPECT_TRUE(moved);
  Play(0.25);
  EXPECT_FALSE(punch.IsActive() || shake.IsActive() || turn.IsActive());
  EXPECT_EQ(transform.localScale(), Vector3(2));
  EXPECT_EQ(transform.localPosition(), Vector3(1, 2, 3));
  EXPECT_NEAR(glm::angle(transform.localRotation()), 0, 1e-3f);
}

}  // namespace
}  // namespace engine
