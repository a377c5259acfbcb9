/*
 * Compares GameObject::activeInHierarchy() with a plain walk up the parents, on a chain 300
 * objects deep and a second, short tree. One test applies toggles and reparentings in turn to the
 * same hierarchy and reads every object after each step, so a step starts from the flags and
 * cached answers the last one left. The other records what a component's enable and disable hooks
 * read while a change is still under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// The answer without any cache: every flag from the object up to the root.
bool ActiveByWalk(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

class ActiveInHierarchyTest : public ::testing::Test {
 public:
  // The tests pick nodes 10, 100, 150 and 200 by number, so the depth must stay above 200.
  static constexpr int kDepth = 300;

  // A chain of kDepth objects, each under the one before, and a second root with a short branch.
  void SetUp() override {
    for (int i = 0; i < kDepth; ++i) {
      chain.push_back(GameObject::Create("node" + std::to_string(i)));
      if (i > 0) chain[i]->transform().SetParent(&chain[i - 1]->transform());
    }
    other = GameObject::Create("other");
    branch = GameObject::Create("branch");
    branch->transform().SetParent(&other->transform());
  }

  // Reads every object (filling whatever cache there is), then compares it with the walk.
  void ExpectAllMatch(const std::string& step) {
    // Objects are read in chain order, not hierarchy order: once the lower half hangs under
    // branch, nodes 200 to 299 are read before their new ancestors.
    std::vector<GameObject*> all = chain;
    all.push_back(other);
    all.push_back(branch);
    for (GameObject* o : all) EXPECT_EQ(o->activeInHierarchy(), ActiveByWalk(*o)) << step << ": " << o->name();
  }

  Runtime runtime;
  std::vector<GameObject*> chain;
  GameObject* other = nullptr;
  GameObject* branch = nullptr;
};

TEST_F(ActiveInHierarchyTest, FollowsTogglesAndReparentingThroughADeepHierarchy) {
  struct Step {
    const char* name;
    void (*apply)(ActiveInHierarchyTest&);
  };
  // The steps build on one another. After "root off" the whole chain is inactive; moving node 200
  // under branch makes 200 to 299 active again while 0 to 199 stay off. The lower half must move
  // back before other goes under the leaf, or other would become its own ancestor.
  const Step steps[] = {
      {"deep leaf read first", [](ActiveInHierarchyTest&) {}},
      {"middle off", [](ActiveInHierarchyTest& t) { t.chain[150]->SetActive(false); }},
      {"leaf off under the inactive middle", [](ActiveInHierarchyTest& t) { t.chain[kDepth - 1]->SetActive(false); }},
      {"middle on, leaf stays off", [](ActiveInHierarchyTest& t) { t.chain[150]->SetActive(true); }},
      {"leaf on", [](ActiveInHierarchyTest& t) { t.chain[kDepth - 1]->SetActive(true); }},
      {"root off", [](ActiveInHierarchyTest& t) { t.chain[0]->SetActive(false); }},
      {"lower half moved to the active root",
       [](ActiveInHierarchyTest& t) { t.chain[200]->transform().SetParent(&t.branch->transform()); }},
      {"root on", [](ActiveInHierarchyTest& t) { t.chain[0]->SetActive(true); }},
      {"other root off", [](ActiveInHierarchyTest& t) { t.other->SetActive(false); }},
      {"lower half moved back under an active node",
       [](ActiveInHierarchyTest& t) { t.chain[200]->transform().SetParent(&t.chain[100]->transform()); }},
      {"inactive root moved under the deep leaf",
       [](ActiveInHierarchyTest& t) { t.other->transform().SetParent(&t.chain[kDepth - 1]->transform()); }},
      {"top off with everything under it", [](ActiveInHierarchyTest& t) { t.chain[0]->SetActive(false); }},
      {"moved root on while its new top is off", [](ActiveInHierarchyTest& t) { t.other->SetActive(true); }},
      {"top on", [](ActiveInHierarchyTest& t) { t.chain[0]->SetActive(true); }},
      {"moved root back to the scene root", [](ActiveInHierarchyTest& t) { t.other->transform().SetParent(nullptr); }},
  };
  for (const Step& step : steps) {
    step.apply(*this);
    ExpectAllMatch(step.name);
  }
}

// Hooks run while the flags change: what they read must already be the new state.
TEST_F(ActiveInHierarchyTest, HooksSeeTheNewStateOfTheirSubtree) {
  struct Probe : Component {
    // Null until the test sets it, so a hook that runs during AddComponent records nothing.
    std::vector<bool>* seen = nullptr;
    GameObject* watched = nullptr;
    void OnDisable() override { Note(); }
    void OnEnable() override { Note(); }
    void Note() {
      if (seen) seen->push_back(watched->activeInHierarchy());
    }
  };
  std::vector<bool> seen;
  Probe* probe = chain[kDepth - 1]->AddComponent<Probe>();
  probe->seen = &seen;
  probe->watched = chain[kDepth - 1];
  ExpectAllMatch("before");
  chain[10]->SetActive(false);
  chain[10]->SetActive(true);
  chain[kDepth - 1]->transform().SetParent(&branch->transform());
  other->SetActive(false);
  probe->seen = nullptr;  // the runtime outlives this list
  // Node 10 going off gives false and coming back gives true. The move under branch adds no entry,
  // since the leaf is active before and after it; switching other off gives the last false.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace engine
