/*
 * Compares the searches by type with a plain walk over all live scenes while objects are created,
 * changed, moved and destroyed at random. The walk in Scan defines the right answer, order
 * included, so a search that keeps its own bookkeeping has to agree with it after each change. A
 * second test removes roots directly and checks that the remaining ones close up in order.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

class Goods : public Component {};
// Being derived from Goods, a Can has to turn up in searches for Goods.
class Can : public Goods {};
class Label : public Component {};

// What a search by type must give: the live scenes in order, their objects in order, each
// object's matching components in order.
std::vector<Goods*> Scan(bool includeInactive) {
  std::vector<Goods*> out;
  for (Scene* s : Runtime::Current().scenes().liveScenes())
    for (auto& o : s->objects())
      if (includeInactive || o->activeInHierarchy())
        for (Goods* g : o->GetComponents<Goods>()) out.push_back(g);
  return out;
}

// Random creations, additions, deactivations, destroys and moves to the surviving scene, each
// followed by both searches, checked against a scan of every object.
TEST(FindByType, AgreesWithAScanOfEveryObjectThroughChanges) {
  Runtime runtime;
  // The fixed seed gives the same sequence in each run, so the step number in a failure is enough
  // to reach it again.
  std::mt19937 random(7);
  // Destroyed objects are never taken out of this list, so it holds Refs instead of plain
  // pointers, and the cases below test for null before using a pick.
  std::vector<Ref<GameObject>> objects;
  auto pick = [&]() -> GameObject* {
    if (objects.empty()) return nullptr;
    return objects[random() % objects.size()].get();
  };
  for (int step = 0; step < 400; ++step) {
    GameObject* some = pick();
    switch (random() % 7) {
      case 0:
      case 1: {
        GameObject* parent = random() % 3 == 0 ? pick() : nullptr;
        GameObject* o = parent ? parent->scene().Create("o", &parent->transform()) : GameObject::Create("o");
        objects.emplace_back(o);
        break;
      }
      case 2:
        if (some) some->AddComponent<Goods>();
        break;
      case 3:
        if (some) some->AddComponent<Can>();
        break;
      case 4:
        if (some) some->SetActive(!some->activeSelf());
        break;
      case 5:
        if (some) Destroy(some);
        break;
      case 6:
        // Objects with a parent are left out, so whole trees move to the surviving scene.
        if (some && !some->transform().parent()) DontDestroyOnLoad(some);
        break;
    }
    // Frames run after about a quarter of the changes, so the searches are also checked between a
    // change and the next frame.
    if (random() % 4 == 0) runtime.Step(1.0 / 60);
    for (bool includeInactive : {false, true}) {
      const std::vector<Goods*> expected = Scan(includeInactive);
      ASSERT_EQ(FindObjectsByType<Goods>(includeInactive), expected) << "step " << step;
      ASSERT_EQ(FindFirstObjectByType<Goods>(includeInactive), expected.empty() ? nullptr : expected.front())
          << "step " << step;
    }
  }
  // No Label is ever added, so even a search that includes inactive objects finds nothing.
  EXPECT_EQ(FindFirstObjectByType<Label>(true), nullptr);
}

TEST(FindByType, DestroyedObjectsLeaveTheOthersInOrder) {
  Runtime runtime;
  Scene& scene = runtime.scenes().activeScene();
  std::vector<GameObject*> roots;
  for (int i = 0; i < 6; ++i) roots.push_back(scene.Create("r" + std::to_string(i)));
  scene.Create("child", &roots[1]->transform());
  // Destroying r1 takes its child along, so 7 objects become 3. The roots left are r0, r3 and r5,
  // and r5 moves from index 5 to 2.
  for (int i : {1, 2, 4}) runtime.DestroyNow(*roots[i]);
  EXPECT_EQ(scene.GetRootGameObjects(), (std::vector<GameObject*>{roots[0], roots[3], roots[5]}));
  EXPECT_EQ(roots[5]->SceneRootIndex(), 2u);
  EXPECT_EQ(scene.objects().size(), 3u);
}

}  // namespace
}  // namespace engine
