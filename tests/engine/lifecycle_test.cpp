/*
 * Checks when components receive their lifecycle hooks, when destroyed objects disappear and what
 * scene loads keep or replace. Recording components append "id.hook" strings to a global list,
 * which the tests compare after stepping the runtime by 1/60 s. On an active object Awake and
 * OnEnable run inside AddComponent, whereas Start and Update wait for a frame. Destruction and
 * scene loads are requested first and take effect during a later step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

std::vector<std::string> g_events;

class Recorder : public Component {
 public:
  explicit Recorder(std::string name = "r") : id(std::move(name)) {}
  std::string id;
  void Awake() override { g_events.push_back(id + ".Awake"); }
  void OnEnable() override { g_events.push_back(id + ".OnEnable"); }
  void Start() override { g_events.push_back(id + ".Start"); }
  void Update() override { g_events.push_back(id + ".Update"); }
  void OnDisable() override { g_events.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(id + ".OnDestroy"); }
};

// Creates another recorder in its first Update.
class Spawner : public Component {
 public:
  bool spawned = false;
  void Update() override {
    // Without this guard each frame would add another child, and the last entries of the list
    // would no longer belong to the first one.
    if (spawned) return;
    spawned = true;
    GameObject::Create("child")->AddComponent<Recorder>("late");
    // Recorded after AddComponent has returned, so its place in the list proves that Awake and
    // OnEnable ran inside that call.
    g_events.push_back("spawned");
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  void Frame() { runtime.Step(1.0 / 60); }
  Runtime runtime;
};

TEST_F(LifecycleTest, HooksRunInOrderAndStartPrecedesFirstUpdate) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Frame();
  Frame();
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));
}

TEST_F(LifecycleTest, ObjectCreatedMidFrameStartsBeforeItsFirstUpdateNextFrame) {
  GameObject::Create("spawner")->AddComponent<Spawner>();
  Frame();
  // There is no late.Start yet: a component added while updates are running does not join the
  // current frame. The next one gives it Start and Update, in that order.
  EXPECT_EQ(g_events, (std::vector<std::string>{"late.Awake", "late.OnEnable", "spawned"}));
  Frame();
  EXPECT_EQ(g_events.back(), "late.Update");
  EXPECT_EQ(g_events[g_events.size() - 2], "late.Start");
}

TEST_F(LifecycleTest, InactiveObjectReceivesNothingUntilActivated) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  // On an inactive object even Awake is held back. It comes with the first activation, followed by
  // OnEnable, and the next frame adds Start and Update.
  go->AddComponent<Recorder>();
  Frame();
  EXPECT_TRUE(g_events.empty());
  go->SetActive(true);
  Frame();
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
  go->SetActive(false);
  Frame();
  // OnDisable being last also shows that the frame after the deactivation sent no Update.
  EXPECT_EQ(g_events.back(), "r.OnDisable");
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
  GameObject* parent = GameObject::Create("p");
  // Created through the scene because that call takes a parent transform.
  GameObject* child = runtime.scenes().activeScene().Create("c", &parent->transform());
  child->AddComponent<Recorder>();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child was never switched off itself; its state follows the parent, and the hook fires
  // inside SetActive without waiting for a frame.
  EXPECT_EQ(g_events.back(), "r.OnDisable");
  parent->SetActive(true);
  EXPECT_EQ(g_events.back(), "r.OnEnable");
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndEmptiesHandles) {
  GameObject* go = GameObject::Create("a");
  // A Ref turns false once its object is gone, where a plain pointer would be left dangling and
  // could not be tested.
  Ref<Recorder> rec(go->AddComponent<Recorder>());
  GameObject* child = runtime.scenes().activeScene().Create("c", &go->transform());
  Ref<GameObject> childRef(child);
  Frame();
  Destroy(go);
  ASSERT_TRUE(rec);  // still there until the frame ends
  // The child goes together with its parent, though only the parent was passed to Destroy.
  Frame();
  EXPECT_FALSE(rec);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(g_events.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
  Ref<GameObject> go(GameObject::Create("a"));
  Destroy(go.get(), 0.5f);
  // 20 frames make about 0.33 s, short of the 0.5 s delay; the 20 further down bring it to about
  // 0.67 s.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_TRUE(go);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdate) {
  auto* r = GameObject::Create("a")->AddComponent<Recorder>();
  Frame();
  g_events.clear();
  r->SetEnabled(false);
  Frame();
  // The one entry comes from SetEnabled itself; the frame after it adds nothing.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnDisable"}) );
}

TEST_F(LifecycleTest, SurvivorsOutliveSingleSceneLoads) {
  // Registering only stores an index, a name and a function that fills the scene; the objects are
  // made when the scene is loaded.
  runtime.scenes().Register(1, "one", [](Scene& s) { s.Create("in-one")->AddComponent<Recorder>("one"); });
  runtime.scenes().Register(2, "two", [](Scene& s) { s.Create("in-two"); });
  runtime.scenes().LoadScene(1);
  Frame();
  // A frame has passed and yet there is no one.Start: the scene is filled after the frame's starts
  // and updates have been handed out.
  EXPECT_EQ(g_events, (std::vector<std::string>{"one.Awake", "one.OnEnable"}));
  // Made while scene one is active, just like "in-one", so DontDestroyOnLoad is what makes the
  // difference when scene two replaces it.
  Ref<GameObject> keeper(GameObject::Create("keeper"));
  DontDestroyOnLoad(keeper.get());
  Ref<GameObject> plain(FindGameObject("in-one"));
  runtime.scenes().LoadScene(2);
  Frame();
  EXPECT_TRUE(keeper);
  EXPECT_FALSE(plain);
  EXPECT_NE(FindGameObject("in-two"), nullptr);
  EXPECT_EQ(runtime.scenes().activeScene().buildIndex(), 2);
}

TEST_F(LifecycleTest, AdditiveLoadAndUnload) {
  runtime.scenes().Register(2, "game", [](Scene& s) { s.Create("game-root"); });
  runtime.scenes().Register(3, "store", [](Scene& s) { s.Create("store-root"); });
  runtime.scenes().LoadScene(2);
  // Both loads are requested before a frame runs and take effect in order. The second has to be
  // additive, or it would replace the game scene.
  runtime.scenes().LoadScene(3, LoadSceneMode::Additive);
  Frame();
  EXPECT_NE(FindGameObject("game-root"), nullptr);
  EXPECT_NE(FindGameObject("store-root"), nullptr);
  runtime.scenes().UnloadScene(3);
  Frame();
  EXPECT_EQ(FindGameObject("store-root"), nullptr);
  EXPECT_NE(FindGameObject("game-root"), nullptr);
  // No scene was registered under 9, so the request is refused at once.
  EXPECT_FALSE(runtime.scenes().LoadScene(9));
}

TEST_F(LifecycleTest, FindFirstObjectByTypeHonoursInactive) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  go->SetActive(false);
  // Inactive objects are skipped unless the argument asks for them.
  EXPECT_EQ(FindFirstObjectByType<Recorder>(), nullptr);
  EXPECT_NE(FindFirstObjectByType<Recorder>(true), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Only LateUpdate is overridden: it keeps coming, also after a disable and enable.
class LateOnly : public Component {
 public:
  int late = 0;
  void LateUpdate() override { ++late; }
};

TEST_F(LifecycleTest, UnusedFrameHooksLeaveTheLoopsAndUsedOnesStay) {
  auto* c = GameObject::Create("late")->AddComponent<LateOnly>();
  for (int i = 0; i < 3; ++i) Frame();
  c->SetEnabled(false);
  Frame();
  c->SetEnabled(true);
  for (int i = 0; i < 3; ++i) Frame();
  // 3 frames before, none while disabled and 3 after make 6. A lower count would mean that
  // enabling did not put the component back into the late update loop.
  EXPECT_EQ(c->late, 6);
}

}  // namespace
}  // namespace engine
