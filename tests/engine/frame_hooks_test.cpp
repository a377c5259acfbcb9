/*
 * Counts how often the runtime calls the frame hooks of components whose types override different
 * sets of them. Each type is added to an object in three ways, and the counts must not depend on
 * the way or on an override passing the call down to its base.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/assets/component_registry.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

struct Calls {
  int fixed = 0, update = 0, late = 0;
  bool operator==(const Calls&) const = default;
};

// Three levels whose overrides call their bases, down to Component's own hooks.
class Shelf : public Component {
 public:
  Calls calls;
  void Update() override {
    Component::Update();
    ++calls.update;
  }
};

class CoolerShelf : public Shelf {
 public:
  // This override adds no count of its own: the one in Shelf is reached through it, so ten frames
  // give 10 and not 20.
  void Update() override { Shelf::Update(); }
  void LateUpdate() override {
    Component::LateUpdate();
    ++calls.late;
  }
};

class FreezerShelf : public CoolerShelf {
 public:
  void FixedUpdate() override {
    // Neither shelf base overrides this hook, so the call ends in Component's own version.
    CoolerShelf::FixedUpdate();
    ++calls.fixed;
  }

 private:
  void Update() override { CoolerShelf::Update(); }  // a hidden hook still counts
};

// Adds a T by the typed call (0), by the registry's factory (1) or as a finished object passed as
// a plain Component (2). In the last two the object arrives through the base type. The value of
// how has to be one of these, because c stays null otherwise.
template <class T>
Calls* Add(GameObject& o, int how) {
  T* c = nullptr;
  if (how == 0) c = o.AddComponent<T>();
  if (how == 1) c = static_cast<T*>(o.AddComponent(ComponentRegistry::Instance().Find(typeid(T))->create()));
  if (how == 2) c = static_cast<T*>(o.AddComponent(std::unique_ptr<Component>(std::make_unique<T>())));
  return &c->calls;
}

TEST(FrameHooks, AComponentRunsEveryHookItsTypeOverridesWhateverTheOverrideCalls) {
  // The registry route looks types up by typeid, so all three must be registered before the loop.
  ComponentRegistry::Instance().Add<Shelf>("HookShelf");
  ComponentRegistry::Instance().Add<CoolerShelf>("HookCoolerShelf");
  ComponentRegistry::Instance().Add<FreezerShelf>("HookFreezerShelf");
  struct Case {
    const char* type;
    std::function<Calls*(GameObject&, int)> add;
    Calls expected;
  };
  const Case cases[] = {
      {"Shelf", Add<Shelf>, {0, 10, 0}},
      {"CoolerShelf", Add<CoolerShelf>, {0, 10, 10}},
      {"FreezerShelf", Add<FreezerShelf>, {10, 10, 10}},
  };
  const char* ways[] = {"AddComponent<T>", "the registry", "a constructed component"};
  for (const Case& c : cases)
    for (int how = 0; how < 3; ++how) {
      // A new runtime for each combination keeps earlier shelves from being stepped along with
      // this one.
      Runtime runtime;
      Calls* calls = c.add(*GameObject::Create("shelf"), how);
      for (int i = 0; i < 10; ++i) runtime.Step(0.021);  // one fixed step a frame
      EXPECT_EQ(*calls, c.expected) << c.type << " added through " << ways[how] << ": fixed " << calls->fixed
                                    << ", update " << calls->update << ", late " << calls->late;
    }
}

}  // namespace
}  // namespace engine
