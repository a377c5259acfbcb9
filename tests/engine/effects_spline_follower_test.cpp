/*
 * Moves objects along paths described in JSON and checks position, facing and the end event after
 * a known time. Distance is speed times elapsed time, so the expected places can be worked out
 * from the points. The tests cover an open line, a closed loop through child objects, an end event
 * bound in the template and a path with too few points.
 */
#include <gtest/gtest.h>

#include "engine/assets/template_reader.h"
#include "engine/effects/spline_follower.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/find.h"
#include "engine/scene/instantiate.h"

namespace engine {
namespace {

class SplineFollowerTest : public ::testing::Test {
 protected:
  GameObject& Spawn(const char* json) {
    auto roots = ReadObjectTree(nlohmann::json::parse(json), "t.json", templates);
    EXPECT_TRUE(roots.ok()) << roots.error();
    // The read tree is a template in its own scene; the copy made here is the object that moves.
    return *Instantiate(*roots->front());
  }
  void Play(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / 0.125 + 0.5); i < n; ++i) runtime.Step(0.125);
  }

  Runtime runtime;
  Scene templates{"templates", -1, false};
};

TEST_F(SplineFollowerTest, WalksALineAtItsSpeedFacingAheadAndStopsAtTheEndOnce) {
  GameObject& o = Spawn(R"({"components": [{"type": "SplineFollower", "pathType": "Linear", "speed": 4,
      "points": [[0, 0, 0], [0, 0, 4], [4, 0, 4]]}]})");
  auto* follower = o.GetComponent<SplineFollower>();
  int ends = 0;
  follower->onEnd.AddListener([&] { ++ends; });
  // 4 units a second for 0.5 s is 2 units, halfway along the first leg of 4, which runs along z.
  Play(0.5);
  EXPECT_NEAR(o.transform().position().z, 2, 1e-4);
  EXPECT_NEAR(o.transform().forward().z, 1, 1e-4);
  // After 1.5 s the follower has gone 6 units: the first leg of 4 and 2 more along x, so it now
  // faces along x.
  Play(1);
  EXPECT_NEAR(o.transform().position().x, 2, 1e-4);
  EXPECT_NEAR(o.transform().forward().x, 1, 1e-4);
  // 2.5 s would be 10 units on a path of 8, so the follower is held at the last point and the end
  // is reported once.
  Play(1);
  EXPECT_NEAR(glm::distance(o.transform().position(), Vector3(4, 0, 4)), 0, 1e-4);
  EXPECT_FALSE(follower->playing());
  EXPECT_EQ(ends, 1);
  follower->Restart();
  // No frame has run since Restart, so the call itself puts the object back at the first point.
  EXPECT_NEAR(glm::length(o.transform().position()), 0, 1e-4);
  Play(0.25);
  EXPECT_NEAR(o.transform().position().z, 1, 1e-4);
}

TEST_F(SplineFollowerTest, ALoopGoesRoundAClosedCurveThroughAPathsChildren) {
  GameObject& o = Spawn(R"({"name": "Car", "children": [
      {"name": "Route", "children": [{"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [2, 0, 0]},
                                     {"name": "C", "position": [2, 0, 2]}, {"name": "D", "position": [0, 0, 2]}]},
      {"name": "Body", "components": [{"type": "SplineFollower", "path": "../Route", "speed": 2, "loop": true}]}]})");
  auto* follower = o.transform().Find("Body")->gameObject().GetComponent<SplineFollower>();
  int ends = 0;
  follower->onEnd.AddListener([&] { ++ends; });
  Play(0.125);
  const float length = follower->curve().length();
  EXPECT_GT(length, 8 * 0.95f);  // a curve through the four corners and back to the first
  // At speed 2 a lap takes length / 2 seconds. The frame already run is taken off, so the total is
  // 2.5 laps: two ends passed and half a lap of distance.
  Play(length / 2 * 2.5 - 0.125);
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(follower->playing());
  // The tolerance leaves room for Play rounding to whole steps, which can shift the time by half a
  // step, 0.0625 s or 0.125 units.
  EXPECT_NEAR(follower->distance(), length / 2, 0.3f);
}

TEST_F(SplineFollowerTest, TheEndCallsWhatTheTemplateBinds) {
  GameObject& o = Spawn(R"({"name": "Walker", "components": [
      {"type": "SplineFollower", "pathType": "Linear", "speed": 4, "points": [[0, 0, 0], [1, 0, 0]],
       "onEnd": [{"target": "Next", "component": "SplineFollower", "method": "Play"}]}],
      "children": [{"name": "Next", "components": [
        {"type": "SplineFollower", "playOnStart": false, "pathType": "Linear", "points": [[5, 0, 0], [6, 0, 0]]}]}]})");
  auto* next = o.transform().Find("Next")->gameObject().GetComponent<SplineFollower>();
  // At speed 4 one step covers 0.5 of the 1 unit path. The second step reaches the end, and the
  // bound call starts the other follower.
  Play(0.125);
  EXPECT_FALSE(next->playing());
  Play(0.125);
  EXPECT_TRUE(next->playing());
}

TEST_F(SplineFollowerTest, TooFewPointsIsLoggedAndNothingMoves) {
  LogCapture log;
  GameObject& o = Spawn(R"({"name": "Lost", "position": [3, 0, 0], "components": [
      {"type": "SplineFollower", "points": [[1, 1, 1]]}]})");
  Play(0.5);
  EXPECT_TRUE(log.Contains("SplineFollower on 'Lost(Clone)': a curve needs two points or more, it has 1"));
  // The object keeps the place from its template and is not pulled to the single point at (1, 1,
  // 1).
  EXPECT_EQ(o.transform().position(), Vector3(3, 0, 0));
  EXPECT_FALSE(o.GetComponent<SplineFollower>()->playing());
}

}  // namespace
}  // namespace engine
