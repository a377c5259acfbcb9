/*
 * Follows object templates from JSON to live objects: reading a tree, resolving the references in
 * it, caching it as a dormant template, writing it back and building scenes from it. The tests
 * work at two levels. ReadObjectTree gets inline JSON and a scratch scene, which shows syntax and
 * error texts directly, while LoadTemplate and the scene functions go through files in the test
 * data folder. TestProbe and TestShelf have to be registered first, since a tree names its
 * components by type; the fixture does this before each test.
 */
#include <gtest/gtest.h>

#include "assets_test_support.h"
#include "engine/assets/template_reader.h"
#include "engine/assets/template_writer.h"
#include "engine/assets/templates.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/find.h"

namespace engine {
namespace {

using assets_test::TestProbe;
using assets_test::TestShelf;

class AssetsTemplate : public ::testing::Test {
 protected:
  // Runs before each test, so the same names are added again for the same types, which the
  // registry has to accept.
  void SetUp() override { assets_test::RegisterTestComponents(); }
  // A failed load is reported by the EXPECT, but the dereference after it still needs a value, so
  // this helper is for templates that must load.
  GameObject& Load(const std::string& path) {
    auto root = LoadTemplate(path);
    EXPECT_TRUE(root.ok()) << root.error();
    return **root;
  }
  // The path must lead to an existing child, since the result of Find is dereferenced unchecked.
  static GameObject& Child(GameObject& from, const char* path) { return from.transform().Find(path)->gameObject(); }

  // Members are destroyed in reverse order, so the data folder is restored and the resource cache
  // cleared while the runtime still exists.
  Runtime runtime;
  assets_test::TestDataScope data;
};

TEST_F(AssetsTemplate, WritingALoadedTemplateGivesBackItsFile) {
  GameObject& shelf = Load("Prefabs/Shelf");
  // The comparison covers the whole document, so a member that the reader loses, or that the
  // writer adds or leaves out, fails the test.
  EXPECT_EQ(WriteObjectTree(shelf), **Resources::LoadJson("Prefabs/Shelf"));
}

TEST_F(AssetsTemplate, ReferencesResolveToObjectsOfTheTreeAndOtherTemplates) {
  GameObject& shelf = Load("Prefabs/Shelf");
  auto* s = shelf.GetComponent<TestShelf>();
  ASSERT_NE(s, nullptr);
  GameObject &front = Child(shelf, "Front"), &a = Child(shelf, "Slots/A"), &b = Child(shelf, "Slots/B");
  EXPECT_EQ(s->front.get(), &front);
  EXPECT_EQ(s->eye.get(), Child(shelf, "Front/Eye").GetComponent<Camera>());
  // A list may point back at the object that holds it: the third slot is the shelf itself.
  EXPECT_EQ(s->slots, (std::vector<Ref<GameObject>>{&a, &b, &shelf}));
  // The coin lives in a template of its own. Loading that template by path has to return the very
  // object the field refers to.
  EXPECT_EQ(s->coin.get(), &Load("Prefabs/Coin"));
  // The probes on A and B point at each other, so whichever is built first refers to one that does
  // not exist yet. References can be resolved only once both are there.
  EXPECT_EQ(a.GetComponent<TestProbe>()->peer.get(), b.GetComponent<TestProbe>());
  EXPECT_EQ(a.GetComponent<TestProbe>()->buddy.get(), &front);
  EXPECT_EQ(b.GetComponent<TestProbe>()->peer.get(), a.GetComponent<TestProbe>());
}

TEST_F(AssetsTemplate, IsBuiltOnceIntoADormantScene) {
  GameObject& shelf = Load("Prefabs/Shelf");
  // The addresses are compared: a second load returns the first tree.
  EXPECT_EQ(&Load("Prefabs/Shelf"), &shelf);
  EXPECT_FALSE(shelf.scene().live());
  EXPECT_FALSE(Child(shelf, "Slots/A").GetComponent<TestProbe>()->awoken);
  EXPECT_FALSE(Child(shelf, "Slots/B").GetComponent<TestProbe>()->enabled());
  // Even after a frame the template's objects must stay out of reach of the global searches, or
  // game code would find the shelf that copies are made from.
  runtime.Step(1.0 / 60);
  EXPECT_EQ(FindGameObject("Shelf"), nullptr);
  EXPECT_EQ(FindFirstObjectByType<TestShelf>(true), nullptr);
}

// Covers the forms a reference path can take: a leading slash starts at the roots of the document,
// ".." goes to the parent, "." stays, and an empty path is the object itself. A component field
// finds its type on the target by itself, so "/Right/Deep" and "..#TestProbe" both give a
// TestProbe.
TEST_F(AssetsTemplate, PathsReachUpDownAndFromTheTop) {
  Scene scratch("scratch", -1, false);
  // Left comes before Right in the list, yet it refers to Right/Deep, so paths must reach roots
  // that are read later.
  auto roots = ReadObjectTree(nlohmann::json::parse(R"({"objects": [
      {"name": "Left", "children": [{"name": "Inner", "components": [
        {"type": "TestProbe", "buddy": "/Right/Deep", "peer": "..#TestProbe"}]}],
       "components": [{"type": "TestProbe", "buddy": "Inner/.", "peer": "/Right/Deep"}]},
      {"name": "Right", "children": [{"name": "Deep", "components": [{"type": "TestProbe", "buddy": ""}]}]}]})"),
                              "t.json", scratch);
  ASSERT_TRUE(roots.ok()) << roots.error();
  GameObject &left = *(*roots)[0], &inner = Child(left, "Inner"), &deep = Child(*(*roots)[1], "Deep");
  EXPECT_EQ(inner.GetComponent<TestProbe>()->buddy.get(), &deep);
  EXPECT_EQ(inner.GetComponent<TestProbe>()->peer.get(), left.GetComponent<TestProbe>());
  EXPECT_EQ(left.GetComponent<TestProbe>()->buddy.get(), &inner);
  EXPECT_EQ(left.GetComponent<TestProbe>()->peer.get(), deep.GetComponent<TestProbe>());
  EXPECT_EQ(deep.GetComponent<TestProbe>()->buddy.get(), &deep);
}

TEST_F(AssetsTemplate, BadTreesAreErrorsWithPointers) {
  // After the file name comes a JSON pointer to the faulty value, with indexes from 0. With a
  // Camera listed first, the probe's bad field is therefore at /components/1/peer. The two
  // "#Camera" cases differ in what is wrong: in one the object has no Camera, in the other it has
  // one but the field takes a TestProbe.
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"components": [{"type": "Nope"}]})", R"(t.json: /components/0/type: unknown component type "Nope")"},
      {R"({"components": [{"note": "x"}]})", R"(t.json: /components/0: a component needs a "type")"},
      {R"({"components": [{"type": 3}]})", "t.json: /components/0/type: expected a string, found an integer"},
      {R"({"components": [5]})", "t.json: /components/0: expected an object, found an integer"},
      {R"({"components": {}})", "t.json: /components: expected an array, found an object"},
      {R"({"children": [[]]})", "t.json: /children/0: expected an object, found an array of 0 items"},
      {R"({"children": [{"active": "yes"}]})", "t.json: /children/0/active: expected a boolean, found a string"},
      {R"({"rotation": [0, 90]})",
       "t.json: /rotation: expected an array of 3 numbers (euler degrees), found an array of 2 items"},
      {R"({"objects": 3})", "t.json: /objects: expected an array, found an integer"},
      {R"({"components": [{"type": "TestProbe", "peer": "Missing"}]})",
       R"(t.json: /components/0/peer: no object at "Missing")"},
      {R"({"components": [{"type": "TestProbe", "buddy": "../.."}]})",
       R"(t.json: /components/0/buddy: no object at "../..")"},
      {R"({"components": [{"type": "TestProbe", "peer": "C"}], "children": [{"name": "C"}]})",
       R"(t.json: /components/0/peer: no TestProbe on "C")"},
      {R"({"components": [{"type": "TestProbe", "peer": "#Camera"}]})",
       R"(t.json: /components/0/peer: no Camera on "#Camera")"},
      {R"({"components": [{"type": "Camera"}, {"type": "TestProbe", "peer": "#Camera"}]})",
       R"(t.json: /components/1/peer: "#Camera" is a Camera, the field takes a TestProbe)"},
      {R"({"components": [{"type": "TestProbe", "buddy": ".#TestProbe"}]})",
       R"(t.json: /components/0/buddy: ".#TestProbe": an object reference takes no "#TestProbe")"},
      {R"({"components": [{"type": "TestProbe", "peer": 5}]})",
       R"(t.json: /components/0/peer: expected a path, {"template": path} or null, found an integer)"},
      {R"({"components": [{"type": "TestProbe", "peer": {"template": "Prefabs/Missing"}}]})",
       R"(t.json: /components/0/peer: template "Prefabs/Missing" could not be loaded)"},
      {R"({"components": [{"type": "TestProbe", "peer": {"template": "Prefabs/Coin#Camera"}}]})",
       R"(t.json: /components/0/peer: no Camera on "Prefabs/Coin#Camera")"},
  };
  for (const Case& c : cases) {
    // Each case gets its own scene, so objects left by one failed read cannot affect the next.
    Scene scratch("scratch", -1, false);
    auto roots = ReadObjectTree(nlohmann::json::parse(c.json), "t.json", scratch);
    ASSERT_FALSE(roots.ok()) << c.json;
    EXPECT_EQ(roots.error(), c.message);
  }
}

TEST_F(AssetsTemplate, UnknownMembersWarnWithPointers) {
  LogCapture log;
  Scene scratch("scratch", -1, false);
  auto doc = nlohmann::json::parse(R"({"name": "X", "colour": 1,
      "children": [{"components": [{"type": "TestProbe", "enabled": true, "nite": "x"}]}]})");
  // An unknown member does not fail the read; it is only warned about, unlike an unknown component
  // type.
  ASSERT_TRUE(ReadObjectTree(doc, "t.json", scratch).ok());
  EXPECT_TRUE(log.Contains("t.json: /colour: unknown field"));
  EXPECT_TRUE(log.Contains("t.json: /children/0/components/0/nite: unknown field"));
  // Just the two misspelt members may warn. The known ones, such as type and enabled, must not.
  EXPECT_EQ(log.Count(LogLevel::Warn), 2u);
}

TEST_F(AssetsTemplate, TemplatesThatCannotBeBuiltAreErrors) {
  LogCapture log;
  // Loop's coin field names Loop itself. The inner load logs the cycle and fails, and the outer
  // load then returns an error for the field that asked for it, so the two messages come from
  // different depths.
  auto loop = LoadTemplate("Prefabs/Loop");
  ASSERT_FALSE(loop.ok());
  EXPECT_EQ(loop.error(), R"(data/Prefabs/Loop.json: /components/0/coin: template "Prefabs/Loop" could not be loaded)");
  EXPECT_TRUE(log.Contains("data/Prefabs/Loop.json: the template refers to itself"));
  auto two = LoadTemplate("Prefabs/TwoRoots");
  ASSERT_FALSE(two.ok());
  EXPECT_EQ(two.error(), "data/Prefabs/TwoRoots.json: a template holds one root object, this has 2");
  EXPECT_FALSE(LoadTemplate("Prefabs/Loop").ok());  // not cached half-built
}

TEST_F(AssetsTemplate, SceneDocumentBuildsARegisteredSceneThatWakesAsAWhole) {
  // The document is not handed over as objects but as something the scene manager can build from
  // when build index 3 is loaded.
  runtime.scenes().Register(3, "Store", SceneFromTemplate("Scenes/Store"));
  runtime.scenes().LoadScene(3);
  runtime.Step(1.0 / 60);
  GameObject* counter = FindGameObject("Counter");
  ASSERT_NE(counter, nullptr);
  // The objects belong to the scene registered under index 3, not to a separate template scene.
  EXPECT_EQ(&counter->scene(), runtime.scenes().GetSceneByBuildIndex(3));
  auto* probe = counter->GetComponent<TestProbe>();
  EXPECT_TRUE(probe->awoken);
  EXPECT_EQ(probe->peerNoteInAwake, "till");  // the later root was complete when the first woke
  // Counter and Till are separate roots that refer to each other, so this checks the way back.
  EXPECT_EQ(FindGameObject("Till")->GetComponent<TestProbe>()->buddy.get(), counter);
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->name(), "Camera");
}

TEST_F(AssetsTemplate, FailedSceneDocumentAddsNothing) {
  Scene& scene = runtime.scenes().activeScene();
  // Counting the objects before and after shows that a failed load leaves no partial tree in the
  // active scene. One load fails while its tree is built, the other because it cannot be loaded at
  // all.
  const size_t before = scene.objects().size();
  EXPECT_FALSE(LoadSceneFromTemplate("Prefabs/Loop", scene).ok());
  EXPECT_FALSE(LoadSceneFromTemplate("Scenes/Missing", scene).ok());
  EXPECT_EQ(scene.objects().size(), before);
}

TEST(AssetsRegistry, EngineTypesAreRegisteredUnderTheirTypeNames) {
  Runtime runtime;
  ComponentRegistry& registry = ComponentRegistry::Instance();
  EXPECT_NE(registry.Find("Camera"), nullptr);
  EXPECT_NE(registry.Find("Transform"), nullptr);
  // Goes full circle for each entry: the name creates a component, the component reports that
  // name, and a lookup by its type finds the same entry.
  for (const std::string& name : registry.Names()) {
    auto component = registry.Create(name);
    ASSERT_NE(component, nullptr) << name;
    EXPECT_EQ(component->TypeName(), name);
    // Component has virtual methods, so typeid on the dereferenced pointer gives the concrete type
    // and not the base.
    EXPECT_EQ(registry.Find(typeid(*component))->name, name);
  }
}

TEST(AssetsRegistry, ANameTakenByAnotherTypeIsRefused) {
  LogCapture log;
  // Camera already holds this name. The first registration must stand, and the refusal shows only
  // as one logged error.
  ComponentRegistry::Instance().Add<TestProbe>("Camera");
  EXPECT_EQ(ComponentRegistry::Instance().Find("Camera")->type, typeid(Camera));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine
