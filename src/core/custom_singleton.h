#pragma once

#include <mutex>

#include "engine/core/object.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "publisher_sdk/orvane_singleton.h"

namespace Pelko::Runtime {

// A single instance found or made on demand: Instance() returns the live T of the loaded scenes,
// or creates "<type> (Singleton)" with one on it. Lives with its scene.
template <class T>
class CustomSingleton : public engine::Component {
 public:
  static T* Instance() {
    if (T* known = _instance.get()) return known;
    std::lock_guard lock(_lock);
    if (T* known = _instance.get()) return known;
    if (T* found = engine::FindFirstObjectByType<T>(true)) {
      _instance = found;
    } else {
      engine::GameObject* object = engine::GameObject::Create(Orvane::FullTypeName<T>() + " (Singleton)");
      _instance = object->AddComponent<T>();
    }
    return _instance.get();
  }

  void Awake() override {
    std::lock_guard lock(_lock);
    if (_instance && _instance.get() != this) {
      engine::Destroy(&gameObject());
      return;
    }
    _instance = static_cast<T*>(this);
  }

  void OnDestroy() override {
    std::lock_guard lock(_lock);
    if (_instance.get() == this) _instance = nullptr;
  }

 private:
  static inline engine::Ref<T> _instance;
  // Recursive: creating the instance runs its Awake, which takes the lock again.
  static inline std::recursive_mutex _lock;
};

}  // namespace Pelko::Runtime
