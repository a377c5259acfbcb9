/*
 * Plays a named list of feedback effects on an instantiated object and watches what each effect
 * touches: recorded sound and haptic calls, the scale of the root, the position of a child and a
 * particle system. The recorder is installed as the shared output before each test and taken out
 * afterwards. Time moves in steps of 0.125 s, and the tests depend on which effects start inside
 * Play itself and which wait for later frames.
 */
#include <gtest/gtest.h>

#include "assets_test_support.h"
#include "engine/assets/template_reader.h"
#include "engine/effects/feedback_output.h"
#include "engine/effects/feedback_player.h"
#include "engine/platform/log.h"
#include "engine/render/particle_system.h"
#include "engine/runtime.h"
#include "engine/scene/instantiate.h"

namespace engine {
namespace {

// Remembers what a feedback asked for, in order.
class RecordedOutput : public FeedbackOutput {
 public:
  void PlaySound(const std::string& name, GameObject& at) override { played.push_back("sound " + name + " at " + at.name()); }
  void PlayHaptic(HapticPreset preset) override { played.push_back(std::string("haptic ") + HapticPresetName(preset)); }
  std::vector<std::string> played;
};

class FeedbackPlayerTest : public ::testing::Test {
 protected:
  // The output is installed through a static call, so it would remain in place for the next test
  // if TearDown did not clear it.
  void SetUp() override { FeedbackOutput::Install(output); }
  void TearDown() override { FeedbackOutput::Install(nullptr); }
  GameObject& Spawn() {
    auto roots = ReadObjectTree(nlohmann::json::parse(R"({"name": "Coin", "components": [
        {"type": "FeedbackPlayer", "feedback": "Collect"}], "children": [{"name": "Body"},
        {"name": "Sparks", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]})"),
                                "t.json", templates);
    // This function returns a value, and the ASSERT macros work in void functions alone, so a
    // failed read is reported with EXPECT.
    EXPECT_TRUE(roots.ok()) << roots.error();
    // The tree that was read stays in the templates scene as the pattern. The tests work on a
    // copy, which is why the names in the expectations end in "(Clone)".
    return *Instantiate(*roots->front());
  }
  void Play(double seconds) {
    // 0.125 is exact in binary, so the steps add up without rounding error.
    for (int i = 0, n = static_cast<int>(seconds / 0.125 + 0.5); i < n; ++i) runtime.Step(0.125);
  }

  Runtime runtime;
  assets_test::TestDataScope data;
  Scene templates{"templates", -1, false};
  std::shared_ptr<RecordedOutput> output = std::make_shared<RecordedOutput>();
};

TEST_F(FeedbackPlayerTest, PlaysEveryEffectOfItsListEachAtItsDelay) {
  GameObject& coin = Spawn();
  Transform& body = coin.transform().Find("Body")->gameObject().transform();
  auto* sparks = coin.transform().Find("Sparks")->gameObject().GetComponent<ParticleSystem>();
  Play(0.125);
  // A frame has already run, so particles that started by themselves would show here and make the
  // later check worthless.
  ASSERT_FALSE(sparks->isPlaying());
  coin.GetComponent<FeedbackPlayer>()->Play();
  // No frame has run since Play, so an effect without a delay starts within the call.
  EXPECT_EQ(output->played, (std::vector<std::string>{"sound Coin at Coin(Clone)"}));
  EXPECT_TRUE(sparks->isPlaying());
  Play(0.125);
  EXPECT_NE(coin.transform().localScale().x, 1);
  EXPECT_EQ(body.localPosition().x, 0);  // the shake waits for its delay
  Play(0.25);
  EXPECT_NE(body.localPosition().x, 0);
  // 0.375 s after Play the haptic is still waiting; the next 0.25 s bring it.
  EXPECT_EQ(output->played.size(), 1u);
  Play(0.25);
  EXPECT_EQ(output->played, (std::vector<std::string>{"sound Coin at Coin(Clone)", "haptic HeavyImpact"}));
  Play(0.5);
  EXPECT_NEAR(coin.transform().localScale().x, 1, 1e-4);
  EXPECT_NEAR(body.localPosition().x, 0, 1e-4);
}

TEST_F(FeedbackPlayerTest, ReplayingMidwayNeitherDriftsNorDoublesWaitingEffects) {
  GameObject& coin = Spawn();
  auto* player = coin.GetComponent<FeedbackPlayer>();
  Play(0.125);
  // The replays are 0.125 s apart, sooner than the haptic's delay runs out. Each replay drops the
  // haptic still waiting from the one before, which leaves one in the end, while the immediate
  // sound is heard all five times.
  for (int i = 0; i < 5; ++i) {
    player->Play();
    Play(0.125);
  }
  Play(1);
  // Starting again from a half-finished scale or shake must not take that state as the new rest
  // pose, or the error would add up over the five replays.
  EXPECT_NEAR(coin.transform().localScale().x, 1, 1e-4);
  EXPECT_NEAR(coin.transform().Find("Body")->localPosition().x, 0, 1e-4);
  EXPECT_EQ(std::count(output->played.begin(), output->played.end(), "haptic HeavyImpact"), 1);
  EXPECT_EQ(std::count(output->played.begin(), output->played.end(), "sound Coin at Coin(Clone)"), 5);
}

TEST_F(FeedbackPlayerTest, UnknownNamesAndTargetsAreLogged) {
  LogCapture log;
  GameObject& coin = Spawn();
  auto* player = coin.GetComponent<FeedbackPlayer>();
  player->PlayFeedback("Missing");
  // This feedback is found, but its effects point at a missing object and at one without
  // particles. Each is logged by itself, so the first bad target does not hide the second.
  player->PlayFeedback("Lost");
  EXPECT_TRUE(log.Contains("FeedbackPlayer on 'Coin(Clone)': data/Feedbacks.json has no feedback \"Missing\""));
  EXPECT_TRUE(log.Contains("FeedbackPlayer on 'Coin(Clone)': no object at \"Nowhere\""));
  EXPECT_TRUE(log.Contains("FeedbackPlayer on 'Coin(Clone)': no particles on 'Body'"));
}

}  // namespace
}  // namespace engine
