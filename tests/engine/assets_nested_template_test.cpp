/*
 * Checks templates that contain instances of other templates, with overrides on top. One test
 * loads a scene of two Stack instances, each made of two Crates, and compares addresses to see
 * that references stay within their own instance. The others copy such a template at run time,
 * load templates that refer to each other in a circle, and give ReadObjectTree faulty or misspelt
 * instance entries to pin down the messages. The data comes from the files behind TestDataScope or
 * from JSON written in the tests.
 */
#include <gtest/gtest.h>

#include "assets_test_support.h"
#include "engine/assets/template_reader.h"
#include "engine/assets/templates.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/find.h"
#include "engine/scene/instantiate.h"

namespace engine {
namespace {

using assets_test::TestProbe;
using assets_test::TestShelf;

class NestedTemplate : public ::testing::Test {
 protected:
  void SetUp() override { assets_test::RegisterTestComponents(); }
  static GameObject& Child(GameObject& from, const char* path) {
    Transform* child = from.transform().Find(path);
    EXPECT_NE(child, nullptr) << path;
    return child->gameObject();
  }
  // Returns a reference, so callers can take its address and compare it with what a Ref holds.
  static TestProbe& Probe(GameObject& from, const char* path) { return *Child(from, path).GetComponent<TestProbe>(); }

  Runtime runtime;
  assets_test::TestDataScope data;
};

// Stack holds two Crate instances, one with overrides and a reference across them; the scene holds
// two Stack instances with overrides of their own.
TEST_F(NestedTemplate, TwoInstancesInOneSceneKeepTheirReferencesAndOverridesToThemselves) {
  runtime.scenes().Register(4, "Aisle", SceneFromTemplate("Scenes/Aisle"));
  runtime.scenes().LoadScene(4);
  runtime.Step(1.0 / 60);
  GameObject *left = FindGameObject("Left"), *right = FindGameObject("Right");
  // Stops the test here if the scene did not load, since the lines below dereference both objects.
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);

  // Both stacks go through the same checks. Each expected address is looked up below the stack in
  // hand, so a reference that leads into the other stack fails although the object there has the
  // same name.
  for (GameObject* stack : {left, right}) {
    SCOPED_TRACE(stack->name());
    auto* shelf = stack->GetComponent<TestShelf>();
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->front.get(), &Child(*stack, "Top"));
    EXPECT_EQ(shelf->slots, (std::vector<Ref<GameObject>>{&Child(*stack, "Bottom"), &Child(*stack, "Top/Lid")}));
    EXPECT_EQ(Probe(*stack, "Bottom").peer.get(), &Probe(*stack, "Bottom/Lid"));
    EXPECT_EQ(Probe(*stack, "Top").peer.get(), &Probe(*stack, "Top/Lid"));
    // This reference crosses from one Crate to the other, so it can be resolved only within the
    // Stack that holds both.
    EXPECT_EQ(Probe(*stack, "Top/Lid").peer.get(), &Probe(*stack, "Bottom"));
    EXPECT_EQ(Probe(*stack, "Top/Lid").buddy.get(), &Child(*stack, "Top"));
    // The upper crate's note is overridden in Stack, while the lower one keeps the note from
    // Crate.
    EXPECT_EQ(Probe(*stack, "Top").note, "top");
    EXPECT_EQ(Probe(*stack, "Bottom").note, "crate");
    EXPECT_EQ(Child(*stack, "Top").transform().localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(Child(*stack, "Top/Lid").transform().localPosition(), Vector3(0, 0.5f, 0));
  }
  // Overrides stack up: Crate says "lid", Stack changes it to "top lid", and the scene changes
  // that to "left lid" for this instance alone.
  EXPECT_EQ(Probe(*left, "Top/Lid").note, "left lid");
  // The outermost override must be applied before Awake, or the probe would have recorded an inner
  // value.
  EXPECT_EQ(Probe(*left, "Top/Lid").noteInAwake, "left lid");
  EXPECT_EQ(Probe(*right, "Top/Lid").note, "top lid");
  EXPECT_FALSE(Child(*left, "Bottom").activeSelf());
  EXPECT_TRUE(Child(*right, "Bottom").activeSelf());
  // Switching an object off by override keeps it asleep from the start; the same object in the
  // other stack wakes as usual.
  EXPECT_FALSE(Probe(*left, "Bottom").awoken);
  EXPECT_TRUE(Probe(*right, "Bottom").awoken);
  EXPECT_EQ(left->GetComponent<TestShelf>()->label, "left");
  // The left stack keeps the template's 4, and the 9 belongs to the right one alone.
  EXPECT_EQ(left->GetComponent<TestShelf>()->capacity, 4);
  EXPECT_EQ(right->GetComponent<TestShelf>()->capacity, 9);
  EXPECT_EQ(right->transform().position(), Vector3(3, 0, 0));
  EXPECT_EQ(Probe(*right, "Tag").buddy.get(), &Child(*right, "Top/Lid"));
  ASSERT_NE(right->GetComponent<Camera>(), nullptr);
  EXPECT_FLOAT_EQ(right->GetComponent<Camera>()->fieldOfView, 30);
  // The camera found on the right stack must not show up on the left, as both come from the same
  // template.
  EXPECT_EQ(left->GetComponent<Camera>(), nullptr);

  // The originals stay as their files say.
  GameObject& stack = **LoadTemplate("Prefabs/Stack");
  // Loaded again after the scene was built, to show that overrides were applied to instances and
  // not written into the shared templates.
  EXPECT_EQ(Probe(stack, "Top/Lid").note, "top lid");
  EXPECT_EQ(stack.GetComponent<TestShelf>()->capacity, 4);
  EXPECT_EQ(Probe(**LoadTemplate("Prefabs/Crate"), "Lid").note, "lid");
}

TEST_F(NestedTemplate, InstantiatedCopiesPointIntoThemselves) {
  GameObject& stack = **LoadTemplate("Prefabs/Stack");
  GameObject* a = Instantiate(stack);
  GameObject* b = Instantiate(stack);
  runtime.Step(1.0 / 60);
  // Two copies of one template, so a reference left pointing at the template or at the sibling
  // copy fails the address check.
  for (GameObject* copy : {a, b}) {
    EXPECT_EQ(Probe(*copy, "Top/Lid").peer.get(), &Probe(*copy, "Bottom"));
    EXPECT_EQ(Probe(*copy, "Bottom").peer.get(), &Probe(*copy, "Bottom/Lid"));
    EXPECT_EQ(copy->GetComponent<TestShelf>()->front.get(), &Child(*copy, "Top"));
    EXPECT_TRUE(Probe(*copy, "Top/Lid").awoken);
  }
}

TEST_F(NestedTemplate, ACycleIsAnErrorNamingBothFiles) {
  LogCapture log;
  auto cycle = LoadTemplate("Prefabs/CycleA");
  ASSERT_FALSE(cycle.ok());
  // Each level puts its own file and pointer in front of the message from the level below. Loading
  // A reaches B, B reaches A again, and the innermost part lists the path round the circle.
  EXPECT_EQ(cycle.error(),
            R"(data/Prefabs/CycleA.json: /children/0/instance: template "Prefabs/CycleB" could not be loaded: )"
            R"(data/Prefabs/CycleB.json: /children/0/instance: template "Prefabs/CycleA" could not be loaded: )"
            R"(data/Prefabs/CycleA.json: the template refers to itself (Prefabs/CycleA -> Prefabs/CycleB -> Prefabs/CycleA))");
  // Entering the circle from the other end must fail too, even after the first attempt has already
  // been through this template.
  EXPECT_FALSE(LoadTemplate("Prefabs/CycleB").ok());
}

TEST_F(NestedTemplate, BadInstancesAreErrorsWithPointers) {
  // An override key is a path below the instance, then optionally # and a component type: "Lid" is
  // the child object, "Lid#Camera" a component on it, and "#TestProbe" a component on the
  // instance's root. Messages give the place as a JSON pointer, where a slash inside a key is
  // written ~1, so the key "Box/Lid" appears as Box~1Lid.
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"children": [{"instance": 3}]})", "t.json: /children/0/instance: expected a template path, found an integer"},
      {R"({"children": [{"instance": "Prefabs/Crate", "overrides": []}]})",
       "t.json: /children/0/overrides: expected an object, found an array of 0 items"},
      {R"({"children": [{"instance": "Prefabs/Crate", "overrides": {"Lid#TestProbe": 1}}]})",
       "t.json: /children/0/overrides/Lid#TestProbe: expected an object, found an integer"},
      {R"({"children": [{"instance": "Prefabs/Crate", "overrides": {"Box/Lid": {}}}]})",
       R"(t.json: /children/0/overrides/Box~1Lid: no object at "Box/Lid" in the instance)"},
      {R"({"children": [{"instance": "Prefabs/Crate", "overrides": {"Lid#Camera": {}}}]})",
       R"(t.json: /children/0/overrides/Lid#Camera: no Camera on "Lid")"},
      {R"({"children": [{"instance": "Prefabs/Crate", "overrides": {"#TestProbe": {"peer": "Nowhere"}}}]})",
       R"(t.json: /children/0/overrides/#TestProbe/peer: no object at "Nowhere")"},
      {R"({"children": [{"instance": "Prefabs/Crate", "overrides": {"Lid": {"active": 1}}}]})",
       "t.json: /children/0/overrides/Lid/active: expected a boolean, found an integer"},
  };
  for (const Case& c : cases) {
    // A new scene for each case, so objects left by a failed read cannot affect the next one.
    Scene scratch("scratch", -1, false);
    auto roots = ReadObjectTree(nlohmann::json::parse(c.json), "t.json", scratch);
    ASSERT_FALSE(roots.ok()) << c.json;
    EXPECT_EQ(roots.error(), c.message);
  }
  Scene scratch("scratch", -1, false);
  auto missing = ReadObjectTree(nlohmann::json::parse(R"({"children": [{"instance": "Prefabs/Missing"}]})"), "t.json",
                                scratch);
  ASSERT_FALSE(missing.ok());
  // Only the start is compared, as the reason after the inner file name is not part of this check.
  EXPECT_EQ(missing.error().rfind(R"(t.json: /children/0/instance: template "Prefabs/Missing" could not be loaded: )"
                                  "data/Prefabs/Missing.json: ",
                                  0),
            0u)
      << missing.error();
}

TEST_F(NestedTemplate, UnknownOverrideFieldsWarn) {
  LogCapture log;
  Scene scratch("scratch", -1, false);
  auto doc = nlohmann::json::parse(
      R"({"instance": "Prefabs/Crate", "colour": 1, "overrides": {"#TestProbe": {"nite": "x"}, "Lid": {"size": 2}}})");
  // A misspelt name is reported but does not fail the read. The three cases cover the instance
  // entry itself, an overridden component and an overridden object.
  ASSERT_TRUE(ReadObjectTree(doc, "t.json", scratch).ok());
  EXPECT_TRUE(log.Contains("t.json: /colour: unknown field"));
  EXPECT_TRUE(log.Contains("t.json: /overrides/#TestProbe/nite: unknown field"));
  EXPECT_TRUE(log.Contains("t.json: /overrides/Lid/size: unknown field"));
}

}  // namespace
}  // namespace engine
