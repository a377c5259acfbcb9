/*
 * Plays mouse, touch and direct presses through the input service and checks which objects get
 * which pointer events, and in what order. Each step injects an event and runs a frame, in which
 * the dispatcher asks the registered raycasters what lies under the pointer and calls the handlers
 * of the components there. The raycasters are fakes with fixed rectangles, and a recording
 * component appends "name.event" strings to one global list. That list outlives a test, so the
 * fixture empties it before each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/platform/screen.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Kept outside the components so that events of different objects stay in their relative order and
// can still be read after a recorder has been destroyed.
std::vector<std::string> g_pointerEvents;

class PointerRecorder : public Component {
 public:
  void OnPointerDown(const PointerEventData&) override { Record("Down"); }
  void OnPointerUp(const PointerEventData&) override { Record("Up"); }
  void OnPointerClick(const PointerEventData&) override { Record("Click"); }
  void OnBeginDrag(const PointerEventData& e) override {
    Record("BeginDrag");
    // The point of the press, not the point where the pointer crossed the drag threshold.
    dragStart = e.pressPosition;
  }
  void OnDrag(const PointerEventData&) override { Record("Drag"); }
  void OnEndDrag(const PointerEventData&) override { Record("EndDrag"); }
  Vector2 dragStart{0, 0};

 private:
  void Record(const char* what) { g_pointerEvents.push_back(name() + "." + what); }
};

// Objects in screen rectangles at given depths.
class FakeRaycaster : public PointerRaycaster {
 public:
  FakeRaycaster(int priority, bool ui) : priority_(priority), ui_(ui) {}
  int priority() const override { return priority_; }
  bool isUI() const override { return ui_; }
  std::optional<PointerHit> Raycast(Vector2 p) override {
    // Stays empty when no rectangle contains p, which lets raycasters of lower priority have their
    // turn. The smallest depth wins, and on equal depths the target listed first is kept.
    std::optional<PointerHit> best;
    for (auto& t : targets)
      if (t.rect.Contains(p) && (!best || t.depth < best->depth)) best = PointerHit{t.object, t.depth};
    return best;
  }
  struct Target {
    GameObject* object;
    Rect rect;
    float depth;
  };
  std::vector<Target> targets;

 private:
  int priority_;
  bool ui_;
};

class PointerDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override { g_pointerEvents.clear(); }
  void TearDown() override {
    // The raycasters are declared after the runtime and so are destroyed before it; taking them
    // out here keeps the dispatcher from holding pointers to dead objects. Tests that registered
    // only some of them, or none, pass through here too.
    for (auto* r : {&ui, &world, &world2}) pointers.RemoveRaycaster(r);
  }
  void Frame() { runtime.Step(1.0 / 60); }
  GameObject* Target(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<PointerRecorder>();
    return go;
  }
  void Press(Vector2 p) {
    input.InjectMouseButton(0, true, p);
    Frame();
  }
  void Move(Vector2 p) {
    input.InjectMouseMove(p);
    Frame();
  }
  void Release(Vector2 p) {
    input.InjectMouseButton(0, false, p);
    Frame();
  }

  Runtime runtime;
  Input& input = runtime.Service<Input>();
  PointerDispatcher& pointers = runtime.Service<PointerDispatcher>();
  // `world` and `world2` share a priority so that depths can be compared across two raycasters,
  // while `ui` outranks both.
  FakeRaycaster ui{100, true}, world{0, false}, world2{0, false};
};

TEST_F(PointerDispatcherTest, FrontMostHitOfTheHighestPriorityWins) {
  GameObject* button = Target("Button");
  GameObject* nearCan = Target("NearCan");
  GameObject* farCan = Target("FarCan");
  const Rect all{0, 0, 100, 100};
  struct Case {
    const char* name;
    std::vector<std::pair<FakeRaycaster*, FakeRaycaster::Target>> setup;
    std::string expected;
  };
  // Priority is compared before depth: in the first case Button at depth 50 beats NearCan at depth
  // 1. Depth decides only among equals, as in the third case, where 2 beats 9 although the hits
  // come from different raycasters.
  const std::vector<Case> cases = {
      {"UI over world, though the world hit is nearer",
       {{&world, {nearCan, all, 1}}, {&ui, {button, all, 50}}},
       "Button.Down"},
      {"nearest of one raycaster", {{&world, {farCan, all, 9}}, {&world, {nearCan, all, 2}}}, "NearCan.Down"},
      {"nearest across raycasters of equal priority",
       {{&world, {farCan, all, 9}}, {&world2, {nearCan, all, 2}}},
       "NearCan.Down"},
      {"a miss of the high priority lets the world through",
       {{&ui, {button, {500, 500, 10, 10}, 0}}, {&world, {farCan, all, 9}}},
       "FarCan.Down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_pointerEvents.clear();
    // The raycasters live through all the cases, so targets left by the previous one have to go
    // before the new ones are added.
    for (auto* r : {&ui, &world, &world2}) {
      r->targets.clear();
      pointers.AddRaycaster(r);
    }
    for (auto& [raycaster, target] : c.setup) raycaster->targets.push_back(target);
    Press({50, 50});
    EXPECT_EQ(g_pointerEvents, std::vector<std::string>{c.expected});
    // Ends the press away from all the targets, so that the next case starts with the button up.
    // The events this causes are thrown away by the clear at the top of the loop.
    Release({500, 900});
  }
}

TEST_F(PointerDispatcherTest, ClickOnlyWhenReleasedOverThePressedObject) {
  GameObject* a = Target("A");
  GameObject* b = Target("B");
  pointers.AddRaycaster(&world);
  world.targets = {{a, {0, 0, 100, 100}, 1}, {b, {200, 0, 100, 100}, 1}};
  struct Case {
    Vector2 release;
    std::vector<std::string> expected;
  };
  // In the first case the move goes nowhere, so no drag starts and the click follows. (250, 50)
  // lies over B and (50, 500) over nothing; in both the drag and the Up still go to A, the object
  // pressed, B hears nothing and there is no click.
  const std::vector<Case> cases = {
      {{50, 50}, {"A.Down", "A.Up", "A.Click"}},
      {{250, 50}, {"A.Down", "A.BeginDrag", "A.Drag", "A.Up", "A.EndDrag"}},
      {{50, 500}, {"A.Down", "A.BeginDrag", "A.Drag", "A.Up", "A.EndDrag"}},
  };
  for (const Case& c : cases) {
    g_pointerEvents.clear();
    Press({50, 50});
    Move(c.release);
    Release(c.release);
    EXPECT_EQ(g_pointerEvents, c.expected) << "released at " << c.release.x << "," << c.release.y;
  }
}

TEST_F(PointerDispatcherTest, DragBeginsPastTheThresholdAndEndsAfterTheClick) {
  GameObject* a = Target("A");
  pointers.AddRaycaster(&world);
  world.targets = {{a, {0, 0, 500, 500}, 1}};
  Press({100, 100});
  Move({100 + PointerDispatcher::kDefaultDragThreshold - 1, 100});
  EXPECT_EQ(g_pointerEvents, std::vector<std::string>{"A.Down"}) << "inside the threshold";
  // This step covers only 2 units but ends threshold + 1 away from the press at (100, 100), and it
  // is the distance from the press that starts the drag. BeginDrag and the first Drag come in the
  // same frame.
  Move({100 + PointerDispatcher::kDefaultDragThreshold + 1, 100});
  Move({150, 120});
  Release({150, 120});
  // A drag does not cancel the click, since (150, 120) is still over A. EndDrag comes last, so a
  // click handler runs before the drag is over.
  EXPECT_EQ(g_pointerEvents, (std::vector<std::string>{"A.Down", "A.BeginDrag", "A.Drag", "A.Drag", "A.Up",
                                                "A.Click", "A.EndDrag"}));
  EXPECT_EQ(a->GetComponent<PointerRecorder>()->dragStart, Vector2(100, 100));
}

TEST_F(PointerDispatcherTest, OnlyActiveAndEnabledComponentsHear) {
  GameObject* a = Target("A");
  // A is active with a disabled component, B is inactive with an enabled one. The fake raycaster
  // reports both all the same, so the silence has to come from the delivery of the events.
  a->GetComponent<PointerRecorder>()->SetEnabled(false);
  GameObject* b = Target("B");
  pointers.AddRaycaster(&world);
  world.targets = {{a, {0, 0, 100, 100}, 1}, {b, {200, 0, 100, 100}, 1}};
  Press({50, 50});
  Release({50, 50});
  b->SetActive(false);
  Press({250, 50});
  Release({250, 50});
  EXPECT_TRUE(g_pointerEvents.empty());
}

TEST_F(PointerDispatcherTest, PointerOverUIAsksOnlyUIRaycasters) {
  GameObject* button = Target("Button");
  GameObject* can = Target("Can");
  pointers.AddRaycaster(&ui);
  pointers.AddRaycaster(&world);
  ui.targets = {{button, {0, 0, 100, 100}, 0}};
  world.targets = {{can, {0, 0, 1000, 1000}, 5}};
  Move({50, 50});
  EXPECT_TRUE(pointers.IsPointerOverUI());
  // The world target does contain (500, 500), but a hit by a raycaster that is not UI does not
  // count here.
  Move({500, 500});
  EXPECT_FALSE(pointers.IsPointerOverUI());
  // The finger is judged by its own position: it is over the button at (20, 20) while the mouse
  // stays at (500, 500). The argument is the finger id, and without one the question is about the
  // mouse.
  input.InjectTouch(1, TouchPhase::Began, {20, 20});
  Frame();
  EXPECT_TRUE(pointers.IsPointerOverUI(1));
  EXPECT_FALSE(pointers.IsPointerOverUI(7)) << "no such finger";
}

TEST_F(PointerDispatcherTest, DirectTapReachesAnObjectNoRaycasterSees) {
  GameObject* a = Target("A");
  pointers.PressDirectly(*a);
  EXPECT_TRUE(g_pointerEvents.empty()) << "delivered at the next input phase";
  Frame();
  EXPECT_EQ(g_pointerEvents, std::vector<std::string>{"A.Down"});
  // The click comes although no raycaster can confirm that the pointer is over A: a direct press
  // and release name their object themselves.
  pointers.ReleaseDirectly(*a);
  Frame();
  EXPECT_EQ(g_pointerEvents, (std::vector<std::string>{"A.Down", "A.Up", "A.Click"}));
}

TEST_F(PointerDispatcherTest, ObjectDestroyedWhilePressedGetsNothingMore) {
  GameObject* a = Target("A");
  pointers.AddRaycaster(&world);
  world.targets = {{a, {0, 0, 100, 100}, 1}};
  Press({50, 50});
  Destroy(a);
  Frame();
  // The fake holds a plain pointer to A. A is still alive during the frame above and goes at its
  // end, so the target must be dropped before the next frame casts again.
  world.targets.clear();
  Move({90, 90});
  Release({90, 90});
  EXPECT_EQ(g_pointerEvents, std::vector<std::string>{"A.Down"});
}

}  // namespace
}  // namespace engine
