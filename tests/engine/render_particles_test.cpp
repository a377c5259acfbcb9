/*
 * Checks how a particle system emits, ages, moves and stops, using a runtime stepped by hand.
 * Make() builds a system with fixed emission and lifetime, Run() advances the time in equal steps,
 * and the tests then compare particle counts or read single particles. Settings are changed after
 * the component is added but before the first step, which is when emission begins. Two tests go
 * further: one measures the drawn mesh through a camera, the other checks the curves over a
 * particle's lifetime.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Steps of 1/8 s are exact in binary, so rates and lifetimes land on whole counts.
constexpr double kStep = 0.125;

class Particles : public ::testing::Test {
 protected:
  Runtime runtime;
  // The default lifetime of 10 s outlasts the runs here, so counts show emission alone unless a
  // test asks for less. Equal lower and upper limits leave no random spread.
  ParticleSystem* Make(float rate, std::vector<ParticleBurst> bursts = {}, float lifetime = 10) {
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->rateOverTime = rate;
    ps->bursts = std::move(bursts);
    ps->startLifetime = {lifetime, lifetime};
    return ps;
  }
  void Run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole step: 0.375 s gives 3.5 and so 3
    // steps.
    for (int i = 0; i < int(seconds / kStep + 0.5); ++i) runtime.Step(kStep);
  }
};

// Eight per second at 1/8 s per step is exactly one particle a step.
TEST_F(Particles, RateEmitsItsCountPerSecond) {
  ParticleSystem* ps = Make(8);
  Run(1);
  EXPECT_EQ(ps->particleCount(), 8);
  Run(1);
  EXPECT_EQ(ps->particleCount(), 16);
}

TEST_F(Particles, BurstFiresOnceAndParticlesDieAtTheirLifetime) {
  // One burst of 30 at time 0, each living 0.5 s. The first step fires it, the next four end the
  // particles, and the last second carries the system past its duration of 1 s.
  ParticleSystem* ps = Make(0, {{0, 30, 1, 0}}, 0.5f);
  ps->looping = false;
  ps->duration = 1;
  runtime.Step(kStep);
  EXPECT_EQ(ps->particleCount(), 30);
  EXPECT_TRUE(ps->isPlaying());
  Run(0.5);
  EXPECT_EQ(ps->particleCount(), 0);
  Run(1);
  EXPECT_EQ(ps->particleCount(), 0) << "a non-looping burst does not repeat";
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, LoopingBurstRepeatsEachCycleAndCyclesAddUp) {
  ParticleSystem* ps = Make(0, {{0.25f, 5, 2, 0.25f}});  // 5 at 0.25 s and 5 at 0.5 s
  ps->duration = 1;
  // The checks fall at 0.375, 0.625 and 1.625 s, between bursts. By the last one the second cycle
  // has added its bursts at 1.25 and 1.5 s, making 4 * 5 = 20.
  Run(0.375);
  EXPECT_EQ(ps->particleCount(), 5);
  Run(0.25);
  EXPECT_EQ(ps->particleCount(), 10);
  Run(1);
  EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(Particles, EmissionSwitchAndStopKeepLivingParticles) {
  ParticleSystem* ps = Make(8);
  Run(1);
  ps->emissionEnabled = false;
  Run(1);
  EXPECT_EQ(ps->particleCount(), 8);
  EXPECT_FALSE(ps->isEmitting());
  // Switched on again so that the unchanged count after the next second is due to Stop() and not
  // to this flag.
  ps->emissionEnabled = true;
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  Run(1);
  EXPECT_EQ(ps->particleCount(), 8) << "stopping lets the living particles finish";
  ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  Run(0.5);
  // Half a second at 8 per second gives 4, so time that passed while stopped is not made up on
  // Play().
  EXPECT_EQ(ps->particleCount(), 4);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  // Clear() removes the particles but, unlike Stop(), leaves the system playing.
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(Particles, PlayOnAwakeOffWaitsForPlayAndMaxParticlesCaps) {
  ParticleSystem* ps = Make(0, {{0, 50, 1, 0}});
  ps->playOnAwake = false;
  ps->maxParticles = 20;
  Run(1);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  runtime.Step(kStep);
  // The burst asks for 50 and the limit of 20 cuts it off.
  EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(Particles, PlayAndStopReachChildSystems) {
  ParticleSystem* root = Make(8);
  root->playOnAwake = false;
  GameObject* child = runtime.scenes().activeScene().Create("child", &root->transform());
  auto* sub = child->AddComponent<ParticleSystem>();
  sub->playOnAwake = false;
  sub->rateOverTime = 8;
  runtime.Step(kStep);
  root->Play();
  EXPECT_TRUE(sub->isPlaying());
  // With false the call concerns only the root; the plain Stop() below shows that including the
  // children is the default.
  root->Stop(false);
  EXPECT_TRUE(sub->isPlaying());
  root->Stop();
  EXPECT_FALSE(sub->isPlaying());
}

TEST_F(Particles, WorldSpaceParticlesStayBehindLocalOnesFollow) {
  Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->transform().SetPosition({0, 0, -10});
  // Collects at once, without a step, so the result reflects the particles as they are right after
  // the object moved.
  const auto drawnCentre = [&](ParticleSystem* ps) {
    DrawList list;
    ps->Collect(RenderView::Of(*cam), list);
    EXPECT_EQ(list.items().size(), 1u);
    return list.items().empty() ? Vector3(0) : list.items()[0].mesh->bounds().center;
  };
  for (auto space : {ParticleSystem::SimulationSpace::World, ParticleSystem::SimulationSpace::Local}) {
    ParticleSystem* ps = Make(0, {{0, 10, 1, 0}});
    ps->simulationSpace = space;
    // No speed and a point as emitter keep the ten particles together, so the centre of the drawn
    // mesh shows only whether they moved with the object.
    ps->startSpeed = {0, 0};
    ps->shape = ParticleSystem::Shape::Point;
    // The particles must exist before the object moves: emitted at x = 0, they stay there in world
    // space and are drawn at 10 in local space.
    runtime.Step(kStep);
    ps->transform().SetPosition({10, 0, 0});
    const float x = drawnCentre(ps).x;
    if (space == ParticleSystem::SimulationSpace::World)
      EXPECT_NEAR(x, 0, 1e-4f);
    else
      EXPECT_NEAR(x, 10, 1e-4f);
    // Removes this system, with a step to carry it out, before the next kind of space is tried.
    Destroy(&ps->gameObject());
    runtime.Step(kStep);
  }
}

TEST_F(Particles, GravityPullsDownAndOverLifetimeCurvesInterpolate) {
  ParticleSystem* ps = Make(0, {{0, 1, 1, 0}});
  ps->startSpeed = {0, 0};
  ps->gravityModifier = 1;
  ps->simulationSpace = ParticleSystem::SimulationSpace::World;
  ps->shape = ParticleSystem::Shape::Point;
  runtime.Step(kStep);
  // After one second of free fall the speed is about 9.8 downwards and the drop about 4.9, so the
  // limits of -9 and -4 leave room for the error of stepwise integration.
  Run(1);
  ASSERT_EQ(ps->particleCount(), 1);
  EXPECT_LT(ps->particles()[0].velocity.y, -9);
  EXPECT_LT(ps->particles()[0].position.y, -4);

  ps->colorOverLifetime = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
  // Two keys, 0 at the start and 2 at half the lifetime. A quarter of the way lies midway between
  // them and gives 1; beyond the last key, at 0.9, its value of 2 holds.
  ps->sizeOverLifetime = {{0, 0}, {0.5f, 2}};
  EXPECT_EQ(ps->ColorAt(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
  EXPECT_FLOAT_EQ(ps->SizeAt(0.25f), 1);
  EXPECT_FLOAT_EQ(ps->SizeAt(0.9f), 2);
}

TEST_F(Particles, SameSeedSameParticles) {
  ParticleSystem* a = Make(0, {{0, 5, 1, 0}});
  ParticleSystem* b = Make(0, {{0, 5, 1, 0}});
  // A range wide enough that velocities would differ if the two systems drew different random
  // numbers.
  a->startSpeed = b->startSpeed = {1, 4};
  runtime.Step(kStep);
  ASSERT_EQ(a->particleCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
}

}  // namespace
}  // namespace engine
