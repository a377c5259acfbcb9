/*
 * Checks how three singleton bases pick their instance and what they do with a second one. Objects
 * are spawned or destroyed, a frame is run so that the destruction takes effect, and then
 * Instance() and the scene are examined. All three keep the first object and destroy a later one;
 * they differ when none is present, since only CustomSingleton makes its own.
 */
#include <gtest/gtest.h>

#include "core/custom_singleton.h"
#include "core/singleton.h"
#include "core/ui_singleton.h"
#include "core_fixture.h"
#include "engine/platform/log.h"
#include "engine/scene/find.h"

namespace core_test {
namespace {

using Pelko::Runtime::CustomSingleton;
using Pelko::Runtime::Singleton;
using Pelko::Runtime::UISingleton;

// Counts Init calls so that a repeated initialisation is visible.
class Manager : public Singleton<Manager> {
 public:
  void Init() { ++inits; }
  int inits = 0;
};

class Helper : public CustomSingleton<Helper> {};
class Screens : public UISingleton<Screens> {};

using SingletonTest = CoreFixture;

TEST_F(SingletonTest, FirstManagerIsTheInstanceAndSurvivesSceneLoadsASecondIsDestroyed) {
  Manager* first = Spawn<Manager>("Manager");
  Manager* second = Spawn<Manager>("Manager copy");
  Frames(1);
  EXPECT_EQ(Manager::Instance(), first);
  // Living in this scene is what keeps the manager when the other scenes are unloaded.
  EXPECT_EQ(&first->gameObject().scene(), &runtime().scenes().dontDestroyOnLoadScene());
  EXPECT_EQ(engine::FindGameObject("Manager copy"), nullptr);
  (void)second;
}

TEST_F(SingletonTest, InstanceReadsEmptyOnceItsObjectIsGone) {
  Manager* manager = Spawn<Manager>("Manager");
  engine::Destroy(&manager->gameObject());
  Frames(1);
  // The static pointer must not go on naming the destroyed object.
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(SingletonTest, WaitInitRunsTheActionOnceAndEndsATenthOfASecondAfterReady) {
  Manager* manager = Spawn<Manager>("Manager");
  engine::LogCapture log;
  bool finished = false;
  // A routine needs a component to run on, and this empty one serves as its owner.
  struct Host : engine::Component {};
  auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
  // The manager and flag are passed as parameters because a coroutine keeps its parameters, while
  // captures would die with the temporary lambda. The flag is a reference, so it has to outlive
  // the routine.
  host->StartRoutine([](Manager* m, bool& done) -> engine::Routine {
    co_await m->WaitInit([m] { m->Init(); });
    done = true;
  }(manager, finished));
  // Many frames pass without the ready status, which shows that the action runs once and not on
  // each poll.
  Frames(30);
  EXPECT_EQ(manager->inits, 1);
  EXPECT_FALSE(finished) << "not ready yet";
  manager->SetStatus(Manager::Status::ready);
  EXPECT_TRUE(log.Contains("<color=white>[Manager]</color> ---> Status : ready"));
  // Six frames are still too few and eight are enough, which brackets the delay from both sides.
  Frames(6);  // one frame of polling, then 0.1 s
  EXPECT_FALSE(finished);
  Frames(2);
  EXPECT_TRUE(finished);
  EXPECT_EQ(manager->inits, 1);
}

TEST_F(SingletonTest, CustomSingletonIsMadeOnDemandOnceAndForgottenWhenDestroyed) {
  Helper* made = Helper::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "core_test::(anonymous namespace)::Helper (Singleton)");
  EXPECT_EQ(Helper::Instance(), made);
  // The Ref empties when its object is destroyed. Comparing raw addresses would prove nothing, as
  // a new helper may be given the old address.
  engine::Ref<Helper> first(made);
  engine::Destroy(&made->gameObject());
  Frames(1);
  ASSERT_FALSE(first);
  Helper* again = Helper::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(engine::Ref<Helper>(again));
}

TEST_F(SingletonTest, CustomSingletonFindsOneInTheSceneAndASecondIsDestroyed) {
  // The helper is placed before Instance() is first called, so the lookup finds it and makes
  // nothing.
  Helper* placed = Spawn<Helper>("Placed helper");
  Spawn<Helper>("Second helper");
  Frames(1);
  EXPECT_EQ(Helper::Instance(), placed);
  EXPECT_EQ(engine::FindGameObject("Second helper"), nullptr);
}

TEST_F(SingletonTest, UISingletonIsNeverMadeAndLogsADuplicate) {
  EXPECT_EQ(Screens::Instance(), nullptr);
  engine::LogCapture log;
  Screens* placed = Spawn<Screens>("Screens");
  Spawn<Screens>("More screens");
  Frames(1);
  EXPECT_EQ(Screens::Instance(), placed);
  EXPECT_TRUE(log.Contains("Multiple Instances of type core_test::(anonymous namespace)::Screens are found, so "
                           "Destroying this one"));
  EXPECT_EQ(engine::FindGameObject("More screens"), nullptr);
}

}  // namespace
}  // namespace core_test
