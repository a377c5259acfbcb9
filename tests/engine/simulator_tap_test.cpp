/*
 * Drives a headless game through the simulator and checks that taps, drags, keys, text and time
 * arrive as they would from a player. A tap by name takes one of two ways: through Input at a
 * screen point when a raycaster confirms the object there, or straight to the object otherwise.
 * Probe components record the events they receive, and small raycasters defined here decide which
 * objects can be hit. The last tests cover the simulator's data folder and clock, which exist just
 * as long as it does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/platform/screen.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/testing/simulator.h"

namespace engine {
namespace {

// Counts what reaches it and remembers which keys and text the frames it ran in saw.
class TapProbe : public Component {
 public:
  void OnPointerDown(const PointerEventData& e) override {
    events.push_back("Down");
    downAt = e.position;
  }
  void OnPointerUp(const PointerEventData&) override { events.push_back("Up"); }
  void OnPointerClick(const PointerEventData&) override { events.push_back("Click"); }
  void OnBeginDrag(const PointerEventData&) override { events.push_back("BeginDrag"); }
  void OnEndDrag(const PointerEventData&) override { events.push_back("EndDrag"); }
  void Update() override {
    // GetKeyDown holds for the frame of the press alone, so one press gives one entry.
    if (Input::Current().GetKeyDown(KeyCode::Space)) events.push_back("Space");
    typed += Input::Current().inputString();
  }
  std::vector<std::string> events;
  Vector2 downAt{0, 0};
  std::string typed;
};

// Sees one object as a 100 px square at a fixed place.
class SquareRaycaster : public PointerRaycaster {
 public:
  explicit SquareRaycaster(GameObject* object) : object_(object) {}
  // Higher than the priority of BehindRaycaster below, so this one's object counts as the one in
  // front.
  int priority() const override { return 100; }
  bool isUI() const override { return true; }
  std::optional<PointerHit> Raycast(Vector2 p) override {
    return kSquare.Contains(p) ? std::optional<PointerHit>(PointerHit{object_, 0}) : std::nullopt;
  }
  // Offers the centre of the square, (250, 350), for its own object and nothing for others, which
  // is how the simulator learns whether the object can be tapped on screen.
  std::optional<Vector2> ScreenPointOf(const GameObject& o) override {
    return &o == object_ ? std::optional<Vector2>(Vector2(kSquare.x + 50, kSquare.y + 50)) : std::nullopt;
  }
  static constexpr Rect kSquare{200, 300, 100, 100};

 private:
  GameObject* object_;
};

SimulatorOptions WithStartButton() {
  SimulatorOptions o;
  o.scenes = {{0, "Menu", [](Scene& s) {
                 // StartButton and Backdrop carry the same probe, so a tap that lands on the wrong
                 // one shows up in its events.
                 s.Create("StartButton")->AddComponent<TapProbe>();
                 s.Create("Backdrop")->AddComponent<TapProbe>();
               }}};
  return o;
}

class SimulatorTapTest : public ::testing::Test {
 protected:
  // Looks the object up on each call, so the scene must be loaded by then.
  TapProbe& probe() { return *sim.Find("StartButton")->GetComponent<TapProbe>(); }
  Simulator sim{WithStartButton()};
};

TEST_F(SimulatorTapTest, TapByNameReachesAnObjectNoRaycasterSees) {
  sim.Boot();
  sim.Frames(3);
  ASSERT_TRUE(sim.Tap("StartButton"));
  // No raycaster was added in this test, so the events can have come just from direct delivery.
  EXPECT_EQ(probe().events, (std::vector<std::string>{"Down", "Up", "Click"}));
}

TEST_F(SimulatorTapTest, TapByNameGoesThroughInputWhenARaycasterSeesIt) {
  sim.Boot();
  SquareRaycaster raycaster(sim.Find("StartButton"));
  // The dispatcher is handed the address of a local object, so each test removes its raycasters
  // before they go out of scope.
  PointerDispatcher::Current().AddRaycaster(&raycaster);
  ASSERT_EQ(sim.ScreenPointOf("StartButton"), Vector2(250, 350));
  ASSERT_TRUE(sim.Tap("StartButton"));
  EXPECT_EQ(probe().events, (std::vector<std::string>{"Down", "Up", "Click"}));
  EXPECT_EQ(probe().downAt, Vector2(250, 350));
  EXPECT_EQ(sim.input().mousePosition(), Vector2(250, 350)) << "the press went through Input";

  probe().events.clear();
  // The drag starts at the square's centre and ends at y = 600, well below its edge at 400.
  ASSERT_TRUE(sim.Drag("StartButton", {250, 600}));
  EXPECT_EQ(probe().events, (std::vector<std::string>{"Down", "BeginDrag", "Up", "EndDrag"}))
      << "released off the square: no click";
  PointerDispatcher::Current().RemoveRaycaster(&raycaster);
}

TEST_F(SimulatorTapTest, TapOnAnObjectNoRaycasterReachesWarnsAndStillArrives) {
  sim.Boot();
  SquareRaycaster raycaster(sim.Find("StartButton"));
  PointerDispatcher::Current().AddRaycaster(&raycaster);
  // The raycaster has no point for the backdrop, so the tap is delivered directly, with a warning
  // because a raycaster exists but does not reach it.
  ASSERT_TRUE(sim.Tap("Backdrop"));
  EXPECT_EQ(sim.Find("Backdrop")->GetComponent<TapProbe>()->events,
            (std::vector<std::string>{"Down", "Up", "Click"}));
  EXPECT_TRUE(sim.log().Contains("no raycaster reaches \"Backdrop\""));
  PointerDispatcher::Current().RemoveRaycaster(&raycaster);
}

// Offers a point for one object without checking what lies in front of it there.
class BehindRaycaster : public PointerRaycaster {
 public:
  explicit BehindRaycaster(GameObject* object) : object_(object) {}
  int priority() const override { return 0; }
  std::optional<PointerHit> Raycast(Vector2 p) override {
    // The same square as the front raycaster, so both claim the point (250, 350).
    return SquareRaycaster::kSquare.Contains(p) ? std::optional<PointerHit>(PointerHit{object_, 5}) : std::nullopt;
  }
  std::optional<Vector2> ScreenPointOf(const GameObject& o) override {
    return &o == object_ ? std::optional<Vector2>(Vector2(250, 350)) : std::nullopt;
  }

 private:
  GameObject* object_;
};

TEST_F(SimulatorTapTest, TapByNameIsCheckedWithTheRaycastOfAClick) {
  sim.Boot();
  SquareRaycaster front(sim.Find("StartButton"));
  BehindRaycaster behind(sim.Find("Backdrop"));
  PointerDispatcher::Current().AddRaycaster(&front);
  PointerDispatcher::Current().AddRaycaster(&behind);
  // The backdrop's point lies under the start button: a click there would press the button.
  EXPECT_FALSE(sim.ScreenPointOf("Backdrop"));
  ASSERT_TRUE(sim.Tap("Backdrop"));
  EXPECT_TRUE(probe().events.empty()) << "the button in front was not pressed";
  EXPECT_EQ(sim.Find("Backdrop")->GetComponent<TapProbe>()->events, (std::vector<std::string>{"Down", "Up", "Click"}));
  PointerDispatcher::Current().RemoveRaycaster(&behind);
  PointerDispatcher::Current().RemoveRaycaster(&front);
}

TEST_F(SimulatorTapTest, TapByASharedNameSaysSo) {
  sim.Boot();
  // Created after the scene's own StartButton, which makes the original the first match that
  // probe() also returns.
  sim.runtime().scenes().liveScenes().front()->Create("StartButton")->AddComponent<TapProbe>();
  ASSERT_TRUE(sim.Tap("StartButton"));
  EXPECT_TRUE(sim.log().Contains("2 active objects are named \"StartButton\"")) << ::testing::PrintToString(sim.log().Lines());
  EXPECT_EQ(probe().events, (std::vector<std::string>{"Down", "Up", "Click"})) << "the first of them";
}

TEST_F(SimulatorTapTest, TapOnAMissingObjectFailsWithAMessage) {
  EXPECT_FALSE(sim.Tap("NoSuchButton"));
  EXPECT_TRUE(sim.log().Contains("no active object named \"NoSuchButton\""));
}

TEST_F(SimulatorTapTest, KeysTextAndTimeReachTheGame) {
  // Read before any frame has run, so the difference below covers all 63 frames.
  const TimePoint start = Clock::Current().UtcNow();
  sim.PressKey(KeyCode::Space);
  sim.Type("hi");
  sim.Seconds(1);
  EXPECT_EQ(probe().events, std::vector<std::string>{"Space"});
  EXPECT_EQ(probe().typed, "hi");
  // One second is 60 frames; the other 3 pass before it, while starting and delivering the key and
  // the text.
  EXPECT_EQ(sim.frameCount(), 63);
  // 63 frames of 1/60 s are 1.05 s; rounding absorbs the fraction of a clock tick that 1/60 s
  // leaves.
  EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(Clock::Current().UtcNow() - start).count(), 1050);
  EXPECT_TRUE(sim.RunUntil([&] { return sim.frameCount() >= 100; }, 10));
  // The condition is never met, so this gives up after 0.5 s, which is 30 frames on top of the
  // 100.
  EXPECT_FALSE(sim.RunUntil([] { return false; }, 0.5));
  EXPECT_EQ(sim.frameCount(), 130);
}

TEST_F(SimulatorTapTest, DataFolderIsFreshAndHoldsTheLog) {
  sim.Boot();
  const std::filesystem::path dir = sim.dataDir();
  EXPECT_TRUE(sim.DataFileExists("shopfloor.log"));
  // A missing file reads as an empty string here, so it fails the expectation instead of
  // dereferencing an empty optional.
  EXPECT_NE(sim.ReadDataFile("shopfloor.log").value_or("").find("Shopfloor starting headless"),
            std::string::npos);
  EXPECT_FALSE(sim.ReadDataFile("playerData.json"));
  // A second simulator alive beside the first must not share its folder.
  Simulator other;
  EXPECT_NE(other.dataDir(), dir);
}

TEST(SimulatorLifetimeTest, RemovesItsDataFolderAndClock) {
  // Declared outside the block so that the path is still known after the simulator is destroyed.
  std::filesystem::path dir;
  {
    Simulator sim;
    sim.Frames(1);
    dir = sim.dataDir();
    EXPECT_TRUE(std::filesystem::exists(dir));
  }
  EXPECT_FALSE(std::filesystem::exists(dir));
  // The cast gives null for another kind of clock, so this shows that the simulated one is no
  // longer current.
  EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::Current()), nullptr);
}

}  // namespace
}  // namespace engine
