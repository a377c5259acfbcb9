#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/render/animator_controller.h"
#include "engine/render/figure_animator.h"
#include "engine/render/model_loader.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

class Animator : public ::testing::Test {
 protected:
  void SetUp() override {
    figure = ModelLoader::Spawn("models/customer_1");
    ASSERT_TRUE(figure);
    animator = figure->AddComponent<FigureAnimator>();
    animator->animationEnded.Add([this](const std::string& s) { ended.push_back(s); });
    Run(0.1);
  }
  void Run(double seconds) {
    for (int i = 0; i < int(seconds * 16 + 0.5); ++i) runtime.Step(1.0 / 16);
  }
  float WorldY(const char* path) { return figure->transform().Find(path)->position().y; }

  Runtime runtime;
  GameObject* figure = nullptr;
  FigureAnimator* animator = nullptr;
  std::vector<std::string> ended;
};

TEST_F(Animator, BoolsAndFloatsChooseTheBaseStateInPriorityOrder) {
  EXPECT_EQ(animator->currentState(), "idle");
  animator->SetBool("isWalking", true);
  Run(0.25);
  EXPECT_EQ(animator->currentState(), "walk");
  animator->SetBool("run", true);  // names ignore case
  Run(0.1);
  EXPECT_EQ(animator->currentState(), "run") << "Run is listed before isWalking";
  animator->SetBool("Run", false);
  animator->SetBool("isWalking", false);
  animator->SetFloat("Speed", 5);
  Run(0.1);
  EXPECT_EQ(animator->currentState(), "run");
  animator->SetFloat("Speed", 1);
  Run(0.1);
  EXPECT_EQ(animator->currentState(), "walk");
  animator->SetFloat("Speed", 0);
  Run(0.1);
  EXPECT_EQ(animator->currentState(), "idle");
}

TEST_F(Animator, OneShotTriggerPlaysItsDurationReportsItsEndAndReturnsToTheBaseState) {
  animator->SetBool("isWalking", true);
  animator->SetTrigger("yes");
  Run(0.125);
  EXPECT_EQ(animator->currentState(), "yes") << "a trigger overrides the conditions";
  Run(0.5);
  EXPECT_TRUE(ended.empty());
  Run(1);
  EXPECT_EQ(ended, std::vector<std::string>{"yes"});
  EXPECT_EQ(animator->currentState(), "walk");
  Run(2);
  EXPECT_EQ(ended.size(), 1u) << "reported once";
}

TEST_F(Animator, LaterTriggersInterruptAndLoopingTriggeredStatesHoldUntilConditionsChange) {
  animator->SetTrigger("yes");
  Run(0.25);
  animator->SetTrigger("No");
  Run(0.125);
  EXPECT_EQ(animator->currentState(), "no");
  EXPECT_TRUE(ended.empty()) << "an interrupted state does not report an end";
  animator->SetTrigger("Victory");
  Run(3);
  EXPECT_EQ(animator->currentState(), "victory");
  animator->SetBool("isWalking", true);
  Run(0.125);
  EXPECT_EQ(animator->currentState(), "walk");
}

TEST_F(Animator, UnknownTriggerIsDroppedWithAWarning) {
  LogCapture log;
  animator->SetTrigger("Backflip");
  Run(0.125);
  EXPECT_EQ(animator->currentState(), "idle");
  EXPECT_TRUE(log.Contains("Backflip")) << "the warning names the trigger";
  animator->SetTrigger("wave");
  animator->ResetTrigger("Wave");
  Run(0.125);
  EXPECT_EQ(animator->currentState(), "idle");
}

TEST_F(Animator, PosesMoveTheNamedParts) {
  const float shoulder = WorldY("Hips/ArmR");
  animator->SetTrigger("victory");
  Run(0.5);
  EXPECT_GT(WorldY("Hips/ArmR/HandR"), shoulder + 0.3f) << "arms up for a victory";
  EXPECT_GT(WorldY("Hips/ArmL/HandL"), shoulder + 0.3f);

  animator->SetTrigger("wave");
  Run(0.5);
  EXPECT_GT(WorldY("Hips/ArmR/HandR"), shoulder + 0.3f) << "the right hand waves up high";
  EXPECT_LT(WorldY("Hips/ArmL/HandL"), shoulder - 0.3f) << "the left arm hangs";

  Transform* legL = figure->transform().Find("LegL");
  animator->SetBool("isWalking", true);
  Run(2.1);  // past the wave, into the walk
  const Quaternion a = legL->localRotation();
  Run(0.2);
  EXPECT_GT(std::abs(glm::dot(a, legL->localRotation()) - 1), 1e-4f) << "legs swing while walking";
}

TEST(AnimatorController, ShippedFigureControllerLoadsAndBadOnesSayWhy) {
  std::string error;
  auto c = AnimatorController::Load("models/animators/figure", &error);
  EXPECT_TRUE(error.empty()) << error;
  for (const char* s : {"idle", "walk", "run", "wave", "victory", "yes", "no"}) EXPECT_TRUE(c->Find(s)) << s;

  struct Bad {
    const char* text;
    const char* error;
  };
  for (const Bad& b : {Bad{R"({"states": {"idle": {"motion": "dance"}}})", "states.idle.motion: unknown motion 'dance'"},
                       Bad{R"({"states": {"idle": {"motion": "idle"}}, "triggers": {"jump": "leap"}})",
                           "triggers.jump: no state named 'leap'"},
                       Bad{R"({"states": {"hop": {"motion": "idle", "loop": false, "duration": 0}}, "defaultState": "hop"})",
                           "states.hop.duration"},
                       Bad{R"({"states": {}})", "states: expected named states"}, Bad{"{", "invalid JSON"}}) {
    EXPECT_FALSE(AnimatorController::Parse("test/anim", b.text, &error));
    EXPECT_NE(error.find("test/anim.json"), std::string::npos) << error;
    EXPECT_NE(error.find(b.error), std::string::npos) << error;
  }
  auto fallback = AnimatorController::Load("models/animators/missing", &error);
  EXPECT_NE(error.find("missing.json"), std::string::npos);
  EXPECT_TRUE(fallback->Find("idle")) << "a missing controller still idles";
}

}  // namespace
}  // namespace engine
