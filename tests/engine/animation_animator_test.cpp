/*
 * Drives Animator components with controllers from the test data and checks the states they reach,
 * the methods they call and the values their tracks write. The chest tests share the objects built
 * by Chest() and mostly advance the runtime in steps of 0.05 s, so each expected state follows
 * from the number of steps. The looks and broken controllers are stepped directly on the animator,
 * without runtime frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assets_test_support.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/animator.h"
#include "engine/platform/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// What a chest panel's controller does when its opening animation calls back.
class TestChest : public Component {
 public:
  // The controller's events reach these methods by the names given here. No test calls them
  // directly, so each count or note below comes from an animation.
  static void ReflectMethods(MethodTable& m) {
    m.Add("AnimationCompleted", &TestChest::AnimationCompleted);
    m.Add("Note", &TestChest::Note);
  }
  void AnimationCompleted() {
    ++completed;
    // Taken from the runtime's clock, so that a test can subtract the time at which it set the
    // trigger.
    completedAt = Runtime::Current().time().time();
  }
  void Note(const std::string& what) { notes.push_back(what); }

  int completed = 0;
  double completedAt = 0;
  std::vector<std::string> notes;
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override { ComponentRegistry::Instance().Add<TestChest>("TestChest"); }

  GameObject* Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    return go;
  }
  // A chest with a lid and a glow that is hidden until the lid is half open.
  Animator* Chest() {
    chest = GameObject::Create("Chest");
    lid = Child(chest, "Lid");
    glow = Child(chest, "Glow");
    glow->SetActive(false);
    probe = chest->AddComponent<TestChest>();
    auto* animator = chest->AddComponent<Animator>();
    animator->controller = "animators/chest";
    return animator;
  }
  void Frames(int n, double dt = 0.05) {
    for (int i = 0; i < n; ++i) runtime.Step(dt);
  }
  // Compared as rotations: past 90 degrees the euler angles read back in another form.
  void ExpectLidAt(float degrees) const {
    // For unit quaternions the dot product is the cosine of half the angle between them, so a
    // limit of cos(0.25 degrees) lets the lid be up to 0.5 degrees off. The absolute value is
    // needed because q and -q are the same rotation.
    const float match = std::abs(glm::dot(lid->transform().localRotation(), EulerDegrees({degrees, 0, 0})));
    EXPECT_GT(match, std::cos(glm::radians(0.25f))) << "lid at " << lid->transform().localEulerAngles().x;
  }

  Runtime runtime;
  assets_test::TestDataScope data;
  GameObject *chest = nullptr, *lid = nullptr, *glow = nullptr;
  TestChest* probe = nullptr;
};

TEST_F(AnimatorTest, OpeningCallsBackAtItsTimeThenLoops) {
  Animator* animator = Chest();
  std::vector<std::string> ended;
  animator->stateEnded.Add([&](const std::string& state) { ended.push_back(state); });
  Frames(2);
  EXPECT_EQ(animator->currentState(), "Closed");
  animator->SetTrigger("open");  // names ignore case
  const double openedAt = runtime.time().time();
  // This step only takes the transition and leaves Opening at its start. That is why the
  // completion is expected 0.05 + 0.5 s after the trigger: one step, then the length of the state.
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Opening");
  Frames(5);  // 0.25 s into the state
  ExpectLidAt(-50);
  EXPECT_FALSE(glow->activeSelf());
  EXPECT_EQ(probe->notes, (std::vector<std::string>{"halfway"}));
  EXPECT_EQ(probe->completed, 0);
  // Now 0.40 s into the state: the glow has come on, but the callback at the end is still due.
  Frames(3);
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_EQ(probe->completed, 0);
  // Two more steps reach 0.50 s, where the callback runs and Open follows within the same step.
  Frames(2);
  EXPECT_EQ(probe->completed, 1);
  EXPECT_NEAR(probe->completedAt - openedAt, 0.05 + 0.5, 1e-6);
  EXPECT_EQ(animator->currentState(), "Open");
  ExpectLidAt(-100);
  // The open state loops each second, its sparkle at the start of every round.
  Frames(40);
  // The 40 steps cover 2 s, which takes in the starts of Open's rounds at 0, 1 and 2 s: three
  // sparkles, and no second completion.
  EXPECT_EQ(probe->completed, 1);
  EXPECT_EQ(probe->notes, (std::vector<std::string>{"halfway", "sparkle", "sparkle", "sparkle"}));
  // The closed pose has no length: it ends as soon as it starts. The open state loops.
  EXPECT_EQ(ended, (std::vector<std::string>{"Closed", "Opening"}));
}

TEST_F(AnimatorTest, ReenabledObjectReplaysFromTheDefaultState) {
  Animator* animator = Chest();
  // No frame has run yet, and the trigger still counts. The 12 steps are 0.6 s, enough for the
  // transition and the 0.5 s opening.
  animator->SetTrigger("Open");
  Frames(12);
  ASSERT_EQ(probe->completed, 1);
  chest->SetActive(false);
  // No frame runs between this and the checks, so enabling the object must itself restore both the
  // state and the lid's pose.
  chest->SetActive(true);
  EXPECT_EQ(animator->currentState(), "Closed");
  ExpectLidAt(0);
  // A trigger set while it was away does not carry over.
  chest->SetActive(false);
  animator->SetTrigger("Open");
  chest->SetActive(true);
  Frames(12);
  EXPECT_EQ(animator->currentState(), "Closed");
  animator->SetTrigger("Open");
  Frames(12);
  // One completion from before the object was disabled and one from the last trigger; the trigger
  // set while it was inactive added none.
  EXPECT_EQ(probe->completed, 2);
}

TEST_F(AnimatorTest, ParametersChooseTheTransitions) {
  struct Step {
    const char* what;
    const char* boolName;
    bool boolValue;
    float distance;
    const char* state;
  };
  // The rows run on one animator, one frame each, so a row starts in the state the row before it
  // ended in. The last row leaves Locked true: the distance of 20 must take the chest out of
  // Shaking in spite of the lock.
  const Step steps[] = {
      {"locked chest shakes", "Locked", true, 0, "Shaking"},
      {"unlocked it rests", "Locked", false, 0, "Closed"},
      {"a bool no transition reads", "Glowing", true, 0, "Closed"},
      {"locked again", "Locked", true, 0, "Shaking"},
      {"far away: any state to closed", "Locked", true, 20, "Closed"},
  };
  Animator* animator = Chest();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    animator->SetBool(s.boolName, s.boolValue);
    animator->SetFloat("Distance", s.distance);
    Frames(1);
    EXPECT_EQ(animator->currentState(), s.state);
  }
  LogCapture log;
  // A trigger that no transition reads is reported in the log, so a misspelt name doesn't pass in
  // silence.
  animator->SetTrigger("Explode");
  EXPECT_TRUE(log.Contains("no transition of 'animators/chest' uses the trigger 'Explode'"));
  EXPECT_FALSE(animator->Play("Missing"));
  EXPECT_TRUE(animator->Play("Opening"));
  // Play switches the state at once; no frame has run since the call.
  EXPECT_EQ(animator->currentState(), "Opening");
}

TEST_F(AnimatorTest, TracksDriveColourFillAlphaMaterialFloatsAndScale) {
  GameObject* root = GameObject::Create("Looks");
  Image* picture = Child(root, "Picture")->AddComponent<Image>();
  CanvasGroup* panel = Child(root, "Panel")->AddComponent<CanvasGroup>();
  GameObject* ring = Child(root, "Ring");
  ring->AddComponent<MeshFilter>();
  auto* renderer = ring->AddComponent<MeshRenderer>();
  auto shared = std::make_shared<Material>();
  renderer->SetSharedMaterial(shared);
  auto* animator = root->AddComponent<Animator>();
  animator->controller = "animators/looks";
  // The zero step comes first so that the controller is already in its state when the 0.5 s are
  // added.
  animator->Step(0);
  animator->Step(0.5f);
  EXPECT_NEAR(picture->color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(picture->fillAmount, 0.5f, 1e-4f);
  EXPECT_NEAR(panel->alpha, 0.5f, 1e-4f);
  // By now the renderer holds a material of its own, which the tracks write to. The test keeps its
  // pointer to the first one to show that other users of it would see no change.
  const Material& own = *renderer->sharedMaterial();
  EXPECT_NEAR(own.GetFloat("_Arc1"), 0.25f, 1e-4f);  // eased in
  EXPECT_NEAR(own.GetColor("_EmissionColor").b, 0.5f, 1e-4f);
  EXPECT_EQ(ring->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(shared->GetFloat("_Arc1"), 0) << "the shared material stays as it was";
}

TEST_F(AnimatorTest, BadControllerNamesTheFileAndEveryFault) {
  auto loaded = AnimationController::Load("animators/broken");
  ASSERT_FALSE(loaded.ok());
  // Each fault is named by its path in the JSON, so "/transitions/0/to" is the target of the first
  // transition. All three must be in the one error text: loading doesn't stop at the first fault.
  for (const char* fault : {"animators/broken.json: /states/Idle/tracks/0/property: unknown property 'wobble'",
                            "/states/Open/tracks/0/keys/0/1:", "/transitions/0/to: no state is named 'Gone'"})
    EXPECT_NE(loaded.error().find(fault), std::string::npos) << fault << "\n" << loaded.error();
  // An animator with it logs and stands still.
  LogCapture log;
  GameObject* go = GameObject::Create("Broken");
  auto* animator = go->AddComponent<Animator>();
  animator->controller = "animators/broken";
  animator->Step(1);
  // The second step must not log again: a controller that failed to load gives one error, not one
  // per frame, and the current state stays empty.
  animator->Step(1);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(animator->currentState(), "");
  EXPECT_TRUE(log.Contains("Animator on 'Broken'"));
}

}  // namespace
}  // namespace engine
