/*
 * Walks navigation agents over a small floor-and-wall level and checks paths, rebuilds, steering,
 * warping and point sampling. SetUp hangs the static boxes under one level object that carries the
 * surface, and a test then adds the agents and obstacles it needs before stepping the shared
 * runtime. Walking happens only while Frames or AwaitBuild steps that runtime, so a check straight
 * after a call sees its immediate effect and a check after frames sees the walked result. Several
 * loops take the loss of hasPath as arrival and cap the frame count, so a stuck agent fails the
 * test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/platform/log.h"
#include "physics/physics_fixture.h"

namespace engine::testing {
namespace {

// A 20 x 20 m floor with a wall across the middle, from z = -5 to 5.
class NavigationTest : public PhysicsTest {
 protected:
  void SetUp() override {
    level = Object("level", {0, 0, 0});
    surface = level->AddComponent<NavMeshSurface>();
    // The box is 1 m thick and centred at y = -0.5, which puts its top, the walking height, at y =
    // 0.
    Under(Box("floor", {0, -0.5f, 0}, {20, 1, 20}));
    // Covers x from -0.5 to 0.5. The floor reaches z = -10 and 10, so a 5 m gap stays open at both
    // ends.
    wall = Under(Box("wall", {0, 1, 0}, {1, 2, 10}));
  }
  GameObject* Under(GameObject* go) {
    // The level sits unrotated at the origin, so positions under it read the same in local and
    // world space.
    go->transform().SetParent(&level->transform());
    return go;
  }
  NavMeshAgent* Agent(const Vector3& at) {
    GameObject* go = Object("agent", at);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->stoppingDistance = 0.2f;
    return agent;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Step(1.0 / 30);
  }
  // Runs frames until the surface's worker build is in (bounded in time).
  void AwaitBuild() {
    // The build runs on a worker in real time, which stepping alone does not wait for; the 1 ms
    // sleep gives it at least two seconds over 2000 rounds.
    for (int i = 0; i < 2000 && surface->isBuilding(); ++i) {
      runtime.Step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion in a helper returns from the helper only, so the calling test still runs
    // on after a timeout.
    ASSERT_FALSE(surface->isBuilding());
  }
  // The search reaches 0.3 m but the answer must lie within 0.1 m, so a point just inside a carved
  // hole or past an edge does not count as walkable.
  bool Walkable(const Vector3& p) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, &hit, 0.3f) && hit.distance < 0.1f;
  }

  GameObject* level = nullptr;
  GameObject* wall = nullptr;
  NavMeshSurface* surface = nullptr;
};

TEST_F(NavigationTest, AgentWalksAroundTheWallAndStopsWithinItsStoppingDistance) {
  NavMeshAgent* agent = Agent({-5, 0, 0});
  const Vector3 goal(5, 0, 0);
  // The destination is accepted before any frame has run; the mesh is checked for only after the
  // first one.
  EXPECT_TRUE(agent->SetDestination(goal));
  Frames(1);
  ASSERT_TRUE(surface->hasNavMesh());
  EXPECT_TRUE(agent->isOnNavMesh());
  float widest = 0;
  int frames = 0;
  // 600 frames are 20 simulated seconds. A pending path counts as still travelling, or the loop
  // could end before the walk starts.
  for (; frames < 600 && (agent->pathPending() || agent->hasPath()); ++frames) {
    Frames(1);
    const Vector3 p = agent->transform().position();
    widest = std::max(widest, std::abs(p.z));
    // Never through the wall.
    EXPECT_FALSE(std::abs(p.x) < 0.5f && std::abs(p.z) < 5) << p.x << " " << p.z;
  }
  EXPECT_LT(frames, 600);
  // The wall ends at |z| = 5, so a way round it must go further out than that.
  EXPECT_GT(widest, 5);
  const Vector3 end = agent->transform().position();
  // Only the horizontal distance is held to the stopping distance; height has its own, looser
  // tolerance on the next line.
  EXPECT_LE(glm::length(Vector2(end.x - goal.x, end.z - goal.z)), 0.2f + 0.05f);
  EXPECT_NEAR(end.y, 0, 0.15f);
  EXPECT_LE(agent->remainingDistance(), 0.25f);
  Frames(15);
  EXPECT_LT(glm::length(agent->velocity()), 0.1f);
  // It turned to face where it was going: towards +x at the end.
  EXPECT_GT(agent->transform().forward().x, 0.3f);
}

TEST_F(NavigationTest, RuntimeRebuildTakesInAMovedObstacleWhileAgentsWalk) {
  GameObject* crate = Under(Object("crate", {5, 0.5f, 5}));
  auto* obstacle = crate->AddComponent<NavMeshObstacle>();
  obstacle->carving = true;
  obstacle->size = {2, 1, 2};
  NavMeshAgent* agent = Agent({-5, 0, -8});
  // The walk runs along x = -5, well clear of both crate positions at x = 5, so the rebuild does
  // not block its route.
  agent->SetDestination({-5, 0, 8});
  Frames(2);
  EXPECT_FALSE(Walkable({5, 0, 5}));
  EXPECT_TRUE(Walkable({5, 0, -5}));

  crate->transform().SetPosition({5, 0.5f, -5});
  surface->BuildNavMeshAsync();
  EXPECT_TRUE(surface->isBuilding());
  // Taken while the build is still running, so the later comparison covers the frames stepped
  // inside AwaitBuild.
  const Vector3 before = agent->transform().position();
  AwaitBuild();
  EXPECT_TRUE(Walkable({5, 0, 5}));
  EXPECT_FALSE(Walkable({5, 0, -5}));
  // The agent kept going through the rebuild and still gets there.
  EXPECT_GT(agent->transform().position().z, before.z);
  for (int i = 0; i < 300 && agent->hasPath(); ++i) Frames(1);
  EXPECT_NEAR(agent->transform().position().z, 8, 0.3f);
}

TEST_F(NavigationTest, AgentsSteerAroundAMovingObstacle) {
  GameObject* cart = Object("cart", {0, 0.5f, -7});
  auto* obstacle = cart->AddComponent<NavMeshObstacle>();
  obstacle->size = {1.5f, 1, 1.5f};
  NavMeshAgent* agent = Agent({-6, 0, -7});
  // The straight line along z = -7 runs through the cart's centre, so the agent has to leave it to
  // get past.
  agent->SetDestination({6, 0, -7});
  Frames(1);
  float nearest = 100;
  for (int i = 0; i < 300 && (agent->pathPending() || agent->hasPath()); ++i) {
    Frames(1);
    nearest = std::min(nearest, glm::length(agent->transform().position() - cart->transform().position()));
  }
  EXPECT_NEAR(agent->transform().position().x, 6, 0.3f);
  // It passed the cart with room: the cart's circle plus its own radius, less some squeeze.
  EXPECT_GT(nearest, obstacle->footprintRadius() + agent->radius - 0.3f);
}

TEST_F(NavigationTest, WarpStopAndResetPath) {
  NavMeshAgent* agent = Agent({-5, 0, 0});
  Frames(1);
  // The target is 1 m above the floor; the warp drops the agent onto the mesh at once, with no
  // frame in between.
  EXPECT_TRUE(agent->Warp({-5, 1, -8}));
  EXPECT_NEAR(agent->transform().position().y, 0, 0.15f);
  EXPECT_NEAR(agent->transform().position().z, -8, 0.01f);
  agent->SetDestination({-5, 0, 8});
  // Stopping holds the agent in place but keeps its path, so clearing the flag resumes the walk
  // without a new destination.
  agent->SetStopped(true);
  Frames(30);
  EXPECT_NEAR(agent->transform().position().z, -8, 0.01f);
  EXPECT_TRUE(agent->hasPath());
  agent->SetStopped(false);
  Frames(30);
  EXPECT_GT(agent->transform().position().z, -6);
  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  // Off the mesh (beyond the floor) there is nowhere to go.
  EXPECT_FALSE(agent->Warp({50, 0, 50}));
  EXPECT_FALSE(agent->isOnNavMesh());
}

// Callers check hasPath() right after SetDestination to choose between walking and giving up.
TEST_F(NavigationTest, PathIsKnownAsSoonAsTheDestinationIsSet) {
  NavMeshAgent* agent = Agent({-5, 0, 0});
  Frames(1);
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FALSE(agent->pathPending());
  // The two points are 10 m apart in a straight line, so a path round the wall must be longer than
  // 9.
  EXPECT_GT(agent->remainingDistance(), 9);
  Frames(1);
  EXPECT_TRUE(agent->hasPath());
  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavigationTest, DisabledAgentRefusesADestinationAndStaysPutWhenEnabled) {
  NavMeshAgent* agent = Agent({-5, 0, 0});
  Frames(1);
  agent->SetEnabled(false);
  // Must exist before the refused call in order to catch its message.
  LogCapture log;
  EXPECT_FALSE(agent->SetDestination({-5, 0, 8}));
  EXPECT_TRUE(log.Contains("SetDestination refused"));
  agent->SetEnabled(true);
  Frames(30);
  // The refused destination was not stored for later: a second after enabling, the agent still has
  // no path.
  EXPECT_FALSE(agent->hasPath());
  EXPECT_NEAR(agent->transform().position().z, 0, 0.05f);
}

TEST_F(NavigationTest, TransformMovedByGameCodeMovesTheAgent) {
  NavMeshAgent* agent = Agent({-5, 0, 0});
  agent->SetDestination({-5, 0, 8});
  Frames(10);
  agent->transform().SetPosition({-8, 0, -8});
  Frames(1);
  // The new position wins over the agent's own walking state, which would otherwise pull it back
  // to the old track.
  EXPECT_LT(agent->transform().position().z, -7.5f);
  EXPECT_TRUE(agent->hasPath() || agent->pathPending());
  for (int i = 0; i < 300 && (agent->hasPath() || agent->pathPending()); ++i) Frames(1);
  EXPECT_NEAR(agent->transform().position().z, 8, 0.3f);
}

TEST_F(NavigationTest, SamplePositionFindsTheNearestPointWithinReach) {
  Frames(1);
  NavMeshHit hit;
  // The floor is 1 m below the query point, inside the 2 m reach; x = 30 below is 20 m past the
  // floor's edge.
  ASSERT_TRUE(NavMesh::SamplePosition({3, 1, 3}, &hit, 2));
  EXPECT_NEAR(hit.position.x, 3, 0.1f);
  EXPECT_NEAR(hit.position.y, 0, 0.15f);
  EXPECT_FALSE(NavMesh::SamplePosition({30, 0, 0}, &hit, 2));
  // The same struct held a success a moment ago, so a failed search has to clear its flag.
  EXPECT_FALSE(hit.hit);
}

}  // namespace
}  // namespace engine::testing
