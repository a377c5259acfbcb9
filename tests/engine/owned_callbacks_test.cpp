/*
 * Checks that a callback subscribed with an owner runs while the owner exists and is dropped once
 * it has been destroyed. A table pairs a way to subscribe with a way to fire, and one loop tries
 * each pair with a component or an object as owner, alive or destroyed. A shared token held by the
 * callback shows through its use count whether the callback was really let go or merely kept
 * silent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/callback_list.h"
#include "engine/core/owned_callback.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_event.h"

namespace engine {
namespace {

class Listener : public Component {};

// Each way to subscribe with an owner: `subscribe` hands over a callback that counts its calls
// and holds `token`, `fire` makes the source call back, over a frame for the timed ones.
struct Source {
  const char* name;
  std::function<void(const Object& owner, std::function<void()> callback)> subscribe;
  std::function<void(Runtime&)> fire;
};

TEST(OwnedCallbacks, ACallbackRunsWhileItsOwnerLivesAndIsDroppedOnceItIsGone) {
  CallbackList<int> list;
  UIEvent<> event;
  std::function<void()> plain;
  const Source sources[] = {
      {"a callback list", [&](const Object& o, auto cb) { list.Add(o, [cb](int) { cb(); }); },
       [&](Runtime&) { list.Invoke(1); }},
      {"a UI event", [&](const Object& o, auto cb) { event.AddListener(o, cb); }, [&](Runtime&) { event.Invoke(); }},
      {"a persistent UI listener", [&](const Object& o, auto cb) { event.AddPersistentListener(o, cb); },
       [&](Runtime&) { event.Invoke(); }},
      {"a plain function", [&](const Object& o, auto cb) { plain = OwnedCallback(o, cb); }, [&](Runtime&) { plain(); }},
      {"a delayed call", [&](const Object& o, auto cb) { Tweens::DelayedCall(o, 0.1f, cb); },
       [&](Runtime& r) {
         // Ten frames make about 0.17 s, enough to pass the 0.1 s delay; a single frame would not
         // be.
         for (int i = 0; i < 10; ++i) r.Step(1.0 / 60);
       }},
      {"a value tween", [&](const Object& o, auto cb) { Tweens::Value(o, 0.0f, 1.0f, 0.1f, [cb](float) { cb(); }); },
       [&](Runtime& r) { r.Step(1.0 / 60); }},
  };
  for (const Source& source : sources)
    for (bool ownerIsObject : {false, true})
      for (bool destroyOwner : {false, true}) {
        SCOPED_TRACE(std::string(source.name) + (ownerIsObject ? ", owned by an object" : ", owned by a component") +
                     (destroyOwner ? ", owner destroyed" : ""));
        Runtime runtime;
        GameObject* object = GameObject::Create("listener");
        Listener* listener = object->AddComponent<Listener>();
        int calls = 0;
        auto token = std::make_shared<int>();
        // The cast gives both branches the common type const Object&, without which the
        // conditional would not compile.
        source.subscribe(ownerIsObject ? static_cast<const Object&>(*object) : *listener,
                         [&calls, token] { ++calls; });
        if (destroyOwner) {
          if (ownerIsObject)
            Destroy(object);
          else
            Destroy(listener);
          runtime.Step(1.0 / 60);  // the owner goes at the end of this frame
          // A tween may still call back during the frame that removes its owner, so only calls
          // made from here on are judged.
          calls = 0;
        }
        source.fire(runtime);
        // Compared as yes or no, since the number of calls differs between sources.
        EXPECT_EQ(calls > 0, !destroyOwner);
        // A count of 1 means that only the local token is left. The plain function is left out
        // because the variable `plain` itself stores the callback until it is cleared below.
        if (destroyOwner && std::string(source.name) != "a plain function") {
          EXPECT_EQ(token.use_count(), 1);
        }
        // These three outlive the pass, while their callbacks refer to its `calls`, so they are
        // emptied before it ends.
        list.Clear();
        event.RemoveAllListeners();
        plain = nullptr;
      }
}

// A list invoked rarely still lets go of the callbacks of owners that have gone.
TEST(OwnedCallbacks, AListThatIsNeverInvokedShedsGoneOwners) {
  Runtime runtime;
  CallbackList<> list;
  auto token = std::make_shared<int>();
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = GameObject::Create("short-lived");
    list.Add(*o, [token] {});
    Destroy(o);
    runtime.Step(1.0 / 60);
  }
  // The count is one for the local token plus one for each callback still stored, so at most 38 of
  // the 1000 may remain.
  EXPECT_LT(token.use_count(), 40);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace engine
