/*
 * Checks that Instantiate makes a full, independent copy of a template or of a live object tree.
 * The fixture loads templates from test data or builds a small live tree; the tests compare a copy
 * with its source by written JSON, by the addresses its references hold and by what its probes
 * recorded in Awake. Those records show the order of work: fields, references and parent are in
 * place before Awake runs, and inactive parts wake later.
 */
#include <gtest/gtest.h>

#include "assets_test_support.h"
#include "engine/assets/field_copier.h"
#include "engine/assets/template_writer.h"
#include "engine/assets/templates.h"
#include "engine/runtime.h"
#include "engine/scene/find.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/animation_curve.h"

namespace engine {
namespace {

using assets_test::TestProbe;
using assets_test::TestShelf;

// A curve reflects through a temporary JSON value, which a copy must not read after it is gone.
struct CurveHolder : Component {
  AnimationCurve curve;
  void Reflect(FieldVisitor& v) override { ReflectCurve(v, "curve", curve); }
};

TEST(FieldCopy, ACurveFieldIsCopiedWhole) {
  Runtime runtime;
  GameObject* from = GameObject::Create("From");
  GameObject* to = GameObject::Create("To");
  auto* source = from->AddComponent<CurveHolder>();
  source->curve = AnimationCurve::EaseInOut(0, 0, 2, 10);
  auto* copy = to->AddComponent<CurveHolder>();
  // Left empty, as the curve is a plain value and no reference has to be remapped.
  ObjectMap map;
  map.Seal();
  FieldCopier().Copy(*source, *copy, map);
  // Compares sampled values rather than keys. The curve runs from time 0 to 2, so 0.5 lies off the
  // midpoint, where a symmetric ease and a straight line would differ.
  for (float t : {0.0f, 0.5f, 1.0f, 2.0f}) EXPECT_FLOAT_EQ(copy->curve.Evaluate(t), source->curve.Evaluate(t)) << t;
}

class AssetsInstantiate : public ::testing::Test {
 protected:
  void SetUp() override { assets_test::RegisterTestComponents(); }
  // The first star unwraps the load result, the second the object pointer in it. The caller gets
  // the loaded template itself, not a copy, so tests must leave it unchanged.
  GameObject& Template(const std::string& path) {
    auto root = LoadTemplate(path);
    EXPECT_TRUE(root.ok()) << root.error();
    return **root;
  }
  static GameObject& Child(GameObject& from, const char* path) { return from.transform().Find(path)->gameObject(); }
  // A live tree: Root(probe "root", peer -> Kid's probe, buddy -> outside) / Kid(probe "kid").
  GameObject& LiveTree(GameObject& outside) {
    GameObject* root = GameObject::Create("Root");
    GameObject* kid = runtime.scenes().activeScene().Create("Kid", &root->transform());
    auto* kidProbe = kid->AddComponent<TestProbe>();
    kidProbe->note = "kid";
    auto* probe = root->AddComponent<TestProbe>();
    probe->note = "root";
    // One reference stays inside the tree and the next leads out of it, so a single copy shows
    // both the remapped and the kept case.
    probe->peer = kidProbe;
    probe->buddy = &outside;
    return *root;
  }

  // Members are destroyed in reverse order, so the runtime is built before the data scope and
  // outlives it.
  Runtime runtime;
  assets_test::TestDataScope data;
};

TEST_F(AssetsInstantiate, CopyOfATemplateMatchesItWithCloneName) {
  GameObject& shelf = Template("Prefabs/Shelf");
  GameObject* clone = Instantiate(shelf);
  EXPECT_EQ(clone->name(), "Shelf(Clone)");
  EXPECT_EQ(Child(*clone, "Slots/A").name(), "A");
  EXPECT_TRUE(clone->scene().live());
  // Same tree, fields, flags and references (relative paths come out equal only if remapped).
  nlohmann::json written = WriteObjectTree(*clone);
  // The clone's name is the one expected difference, so it is set back before the comparison.
  written["name"] = "Shelf";
  EXPECT_EQ(written, WriteObjectTree(shelf));
  // The original stays asleep and untouched.
  EXPECT_EQ(shelf.GetComponent<TestShelf>()->capacityInAwake, -1);
  EXPECT_EQ(shelf.name(), "Shelf");
}

TEST_F(AssetsInstantiate, ReferencesIntoTheCopyAreRemappedOthersKept) {
  GameObject& shelf = Template("Prefabs/Shelf");
  GameObject* clone = Instantiate(shelf);
  auto* s = clone->GetComponent<TestShelf>();
  EXPECT_EQ(s->front.get(), &Child(*clone, "Front"));
  EXPECT_EQ(s->eye.get(), Child(*clone, "Front/Eye").GetComponent<Camera>());
  // The last slot refers to the shelf's own root, so the root has to be remapped as well as its
  // children.
  EXPECT_EQ(s->slots, (std::vector<Ref<GameObject>>{&Child(*clone, "Slots/A"), &Child(*clone, "Slots/B"), clone}));
  EXPECT_EQ(s->coin.get(), &Template("Prefabs/Coin"));  // another template: outside the copy

  GameObject* outside = GameObject::Create("World");
  GameObject& live = LiveTree(*outside);
  GameObject* copy = Instantiate(live);
  auto* probe = copy->GetComponent<TestProbe>();
  EXPECT_EQ(probe->peer.get(), Child(*copy, "Kid").GetComponent<TestProbe>());
  EXPECT_EQ(probe->buddy.get(), outside);
  // Copying must not redirect the source: its peer still leads to its own Kid.
  EXPECT_EQ(live.GetComponent<TestProbe>()->peer.get(), Child(live, "Kid").GetComponent<TestProbe>());
}

TEST_F(AssetsInstantiate, AwakeSeesEveryFieldOfTheCopiedTree) {
  GameObject* outside = GameObject::Create("World");
  GameObject* copy = Instantiate(LiveTree(*outside));
  auto* probe = copy->GetComponent<TestProbe>();
  EXPECT_TRUE(probe->awoken);
  EXPECT_EQ(probe->noteInAwake, "root");
  EXPECT_EQ(probe->peerNoteInAwake, "kid");  // the child, woken later, was already filled in
  // The record starts at -1, as the sleeping template shows in the first test, so 6 proves both
  // that Awake ran and that the capacity was already set.
  EXPECT_EQ(Instantiate(Template("Prefabs/Shelf"))->GetComponent<TestShelf>()->capacityInAwake, 6);
}

TEST_F(AssetsInstantiate, InactivePartsAndDisabledComponentsStayAsleep) {
  GameObject* clone = Instantiate(Template("Prefabs/Shelf"));
  // Slots is switched off itself, which keeps A asleep below it although A's own flag is on;
  // switching Slots on is enough to wake A.
  EXPECT_FALSE(Child(*clone, "Slots").activeSelf());
  EXPECT_FALSE(Child(*clone, "Slots/A").GetComponent<TestProbe>()->awoken);
  EXPECT_FALSE(Child(*clone, "Slots/B").GetComponent<TestProbe>()->enabled());
  Child(*clone, "Slots").SetActive(true);
  EXPECT_TRUE(Child(*clone, "Slots/A").GetComponent<TestProbe>()->awoken);
  // Activating the parent does not enable a component that was copied as disabled.
  EXPECT_FALSE(Child(*clone, "Slots/B").GetComponent<TestProbe>()->isActiveAndEnabled());
}

TEST_F(AssetsInstantiate, PlacementFollowsParentAndWorldPositionStays) {
  GameObject& shelf = Template("Prefabs/Shelf");  // at (1, 0, 2), turned 90 degrees about y
  GameObject* holder = GameObject::Create("Holder");
  holder->transform().SetPosition({10, 0, 0});
  holder->transform().SetEulerAngles({0, 180, 0});
  holder->transform().SetLocalScale({2, 2, 2});
  const Quaternion turned = EulerDegrees({0, 90, 0});
  const auto near = [](const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-4f; };
  // A quaternion and its negative describe the same rotation, hence the absolute value. The dot
  // product is the cosine of half the angle between the two, so the limit allows about 0.16
  // degrees.
  const auto same = [](const Quaternion& a, const Quaternion& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-6f; };

  GameObject* loose = Instantiate(shelf);
  EXPECT_TRUE(near(loose->transform().position(), {1, 0, 2}));
  EXPECT_TRUE(same(loose->transform().rotation(), turned));

  GameObject* local = Instantiate(shelf, &holder->transform());
  EXPECT_EQ(local->transform().parent(), &holder->transform());
  EXPECT_TRUE(near(local->transform().localPosition(), {1, 0, 2}));
  // The template's position becomes local to the holder: (1, 0, 2) is doubled to (2, 0, 4), turned
  // by 180 degrees about y to (-2, 0, -4) and moved by 10 in x, which gives (8, 0, -4).
  EXPECT_TRUE(near(local->transform().position(), {8, 0, -4}));

  // With true the template's pose is kept in world space instead, so the holder's offset, turn and
  // scale must be cancelled in the local values; its scale of 2 calls for a local scale of 0.5.
  GameObject* world = Instantiate(shelf, &holder->transform(), true);
  EXPECT_TRUE(near(world->transform().position(), {1, 0, 2}));
  EXPECT_TRUE(same(world->transform().rotation(), turned));
  EXPECT_TRUE(near(world->transform().lossyScale(), {1, 1, 1}));

  // The given position and rotation are in world space even with a parent, but the scale is not
  // compensated: it stays 1 locally and is therefore 2 in the world.
  GameObject* posed = Instantiate(shelf, Vector3(3, 4, 5), EulerDegrees({0, 45, 0}), &holder->transform());
  EXPECT_TRUE(near(posed->transform().position(), {3, 4, 5}));
  EXPECT_TRUE(same(posed->transform().rotation(), EulerDegrees({0, 45, 0})));
  EXPECT_TRUE(near(posed->transform().localScale(), {1, 1, 1}));
}

TEST_F(AssetsInstantiate, UnderAParentTheCopyWakesInItsSceneWithItsParentInPlace) {
  GameObject& coin = Template("Prefabs/Coin");
  GameObject* keeper = GameObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  GameObject* copy = Instantiate(coin, &keeper->transform());
  // The copy joins its parent's scene, not the active one.
  EXPECT_EQ(&copy->scene(), &runtime.scenes().dontDestroyOnLoadScene());
  EXPECT_EQ(copy->GetComponent<TestProbe>()->parentInAwake, "Keeper");

  GameObject* asleep = GameObject::Create("Asleep");
  asleep->SetActive(false);
  auto* probe = Instantiate(coin, &asleep->transform())->GetComponent<TestProbe>();
  // An inactive parent holds back Awake, so the copy wakes when the parent is activated, and by
  // then it already sees that parent.
  EXPECT_FALSE(probe->awoken);
  asleep->SetActive(true);
  EXPECT_TRUE(probe->awoken);
  EXPECT_EQ(probe->parentInAwake, "Asleep");
}

// Passing a component copies its whole object and returns the matching component of the copy, so
// the caller need not search for it.
TEST_F(AssetsInstantiate, CopyingAComponentReturnsItsCounterpart) {
  auto& shelf = *Template("Prefabs/Shelf").GetComponent<TestShelf>();
  TestShelf* copy = Instantiate(shelf);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &shelf);
  EXPECT_EQ(copy->gameObject().name(), "Shelf(Clone)");
  EXPECT_EQ(copy->label, "Dairy");

  // The camera sits on a child two levels down. Only that object is copied, and without a parent
  // argument the copy becomes a root.
  auto* eye = Child(Template("Prefabs/Shelf"), "Front/Eye").GetComponent<Camera>();
  // The quaternion constructor takes w first, so this is the identity rotation.
  Camera* eyeCopy = Instantiate(*eye, Vector3(0, 5, 0), Quaternion(1, 0, 0, 0));
  EXPECT_EQ(eyeCopy->gameObject().name(), "Eye(Clone)");
  EXPECT_FLOAT_EQ(eyeCopy->fieldOfView, 40);
  EXPECT_EQ(eyeCopy->transform().parent(), nullptr);
}

TEST_F(AssetsInstantiate, SceneBuilderCanCopyIntoTheSceneItBuilds) {
  GameObject& coin = Template("Prefabs/Coin");
  runtime.scenes().Register(5, "Coins", [&](Scene& scene) {
    // Passing the scene puts the copy into the one under construction, which is not awake yet.
    GameObject* copy = Instantiate(coin, scene);
    EXPECT_FALSE(copy->GetComponent<TestProbe>()->awoken);  // the scene wakes when built
  });
  runtime.scenes().LoadScene(5);
  // The lookup comes after a step, when the scene has been built and its objects have woken.
  runtime.Step(1.0 / 60);
  GameObject* copy = FindGameObject("Coin(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(&copy->scene(), runtime.scenes().GetSceneByBuildIndex(5));
  EXPECT_TRUE(copy->GetComponent<TestProbe>()->awoken);
}

}  // namespace
}  // namespace engine
