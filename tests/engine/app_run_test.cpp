/*
 * Boots the whole App without a window and checks what a run does: playing a script, stopping at
 * the frame budget, seeding the random source and choosing the first scene. Each test takes the
 * fixture's Options(), changes what it needs, calls Boot() and, where frames matter, Run(). A
 * Probe on the scene's button records the input that reaches it, in order of arrival.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/runtime.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "engine/testing/app.h"
#include "storage_temp_folder.h"

namespace engine {
namespace {

class Probe : public Component {
 public:
  void OnPointerClick(const PointerEventData&) override { events.push_back("Click"); }
  void Update() override {
    // GetKeyDown holds only in the frame the key goes down, so a key step that lasts two frames
    // still gives one "Space".
    if (Input::Current().GetKeyDown(KeyCode::Space)) events.push_back("Space");
    if (!Input::Current().inputString().empty()) events.push_back("Text " + Input::Current().inputString());
  }
  std::vector<std::string> events;
};

// Looks the button up by name in the live scene, so call it while the App still exists.
std::vector<std::string> ProbeEvents() {
  return FindGameObject("StartButton")->GetComponent<Probe>()->events;
}

class AppRunTest : public ::testing::Test {
 protected:
  // Headless, with a StartButton in scene 0 and the script when there is one.
  AppOptions Options(const std::string& scriptText = "") {
    AppOptions o;
    o.headless = true;
    // Only an upper limit for scripts that end with quit; without one, the run would go on to this
    // count.
    o.frames = 1000;
    o.dataDir = folder.path();
    o.scenes = {{0, "Menu", [](Scene& s) { s.Create("StartButton")->AddComponent<Probe>(); }}};
    if (!scriptText.empty()) {
      Script script;
      std::string error;
      EXPECT_TRUE(ParseScript(scriptText, "steps.txt", script, error)) << error;
      o.script = script;
    }
    return o;
  }
  testing::TempFolder folder{"app-run"};
};

TEST_F(AppRunTest, ScriptStepsPlayInTurnAndQuitEndsTheRun) {
  // The first wait takes 30 frames for 0.5 s, so a frame is 1/60 s and the last wait would need
  // 6000, well past the limit of 1000. A count of 35 shows that quit ended the run and took no
  // frame itself.
  App app(Options("wait 0.5\ntap StartButton\nkey space\ntext hi\nquit\nwait 100\n"));
  ASSERT_TRUE(app.Boot(nullptr));
  EXPECT_EQ(app.Run(), 0);
  // 30 frames of waiting, two for the tap, two for the key, one for the text.
  EXPECT_EQ(app.framesRun(), 35);
  EXPECT_EQ(ProbeEvents(), (std::vector<std::string>{"Click", "Space", "Text hi"}));
}

TEST_F(AppRunTest, ScriptTapOnAMissingObjectIsLoggedAndSkipped) {
  LogCapture log;
  App app(Options("tap Nowhere\ntap StartButton\nquit"));
  ASSERT_TRUE(app.Boot(nullptr));
  // A tap that finds no target doesn't change the exit code.
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(log.Contains("steps.txt:1: tap: no active object named \"Nowhere\""))
      << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(ProbeEvents(), std::vector<std::string>{"Click"});
}

TEST_F(AppRunTest, FrameBudgetEndsAHeadlessRunAndSceneZeroRunsFromTheFirstFrame) {
  AppOptions o = Options();
  o.frames = 10;
  o.scenes = DefaultScenes();
  App app(o);
  ASSERT_TRUE(app.Boot(nullptr));
  // The scene is already loaded and active after Boot(), before Run() has played a frame.
  ASSERT_NE(app.runtime().scenes().GetSceneByBuildIndex(0), nullptr);
  EXPECT_EQ(app.runtime().scenes().activeScene().name(), "Splash");
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.framesRun(), 10);
  // Boot() adds nothing to the runtime's frame count, so both counters end at 10.
  EXPECT_EQ(app.runtime().time().frameCount(), 10u);
}

TEST_F(AppRunTest, SeedFlagSeedsTheRandomSource) {
  // Two values are drawn from seed 42, then the source is reseeded with 7, so the same values can
  // come back only if Boot() applies the option. It must also draw none itself after seeding.
  Random::InitState(42);
  const uint32_t expected[] = {Random::Next(), Random::Next()};
  Random::InitState(7);
  AppOptions o = Options();
  o.seed = 42;
  App app(o);
  ASSERT_TRUE(app.Boot(nullptr));
  EXPECT_EQ(Random::Next(), expected[0]);
  EXPECT_EQ(Random::Next(), expected[1]);
}

TEST_F(AppRunTest, BootWithoutSceneZeroFails) {
  AppOptions o = Options();
  o.scenes = {{1, "Core", [](Scene&) {}}};
  App app(o);
  std::string error;
  EXPECT_FALSE(app.Boot(&error));
  EXPECT_NE(error.find("no scene has build index 0"), std::string::npos) << error;
}

TEST_F(AppRunTest, NamedSceneStartsInsteadOfSceneZeroAndTimingReportsTheFrames) {
  LogCapture log;
  AppOptions o = Options();
  o.frames = 5;
  o.scenes = DefaultScenes();
  o.scene = "metastore";
  o.timing = true;
  App app(o);
  ASSERT_TRUE(app.Boot(nullptr));
  EXPECT_EQ(app.runtime().scenes().activeScene().name(), "MetaStore");
  // Scene 0 isn't loaded underneath the named scene; it is replaced by it.
  EXPECT_EQ(app.runtime().scenes().GetSceneByBuildIndex(0), nullptr);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(log.Contains("frame times over 5 frames: median")) << ::testing::PrintToString(log.Lines());

  o.scene = "Attic";
  App unknown(o);
  std::string error;
  // An unknown name makes Boot() fail rather than fall back to scene 0.
  EXPECT_FALSE(unknown.Boot(&error));
  EXPECT_NE(error.find("no scene is named \"Attic\""), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
