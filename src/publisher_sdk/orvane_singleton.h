#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/log.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"

namespace Orvane {

// The full name of a type as the source spells it ("Orvane::InternetConnectionController").
template <class T>
std::string FullTypeName() {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : typeid(T).name();
}

// Base of SDK components that are single and made on demand: Instance() finds a live one in the
// loaded scenes or creates "<type> (Singleton)" with one on it. A second one destroys its object
// when it wakes. Subclasses that must outlive scene loads say so themselves.
template <class T>
class OrvaneSingleton : public engine::Component {
 public:
  static T* Instance() {
    std::lock_guard lock(_lock);
    if (!_instance) {
      if (T* found = engine::FindFirstObjectByType<T>()) {
        _instance = found;
      } else {
        engine::GameObject* object = engine::GameObject::Create(FullTypeName<T>() + " (Singleton)");
        _instance = object->AddComponent<T>();
      }
    }
    return _instance.get();
  }

  void Awake() override {
    std::lock_guard lock(_lock);
    if (_instance && _instance.get() != this) {
      engine::Log::Info("Multiple Instances of type " + FullTypeName<T>() + " are found, so Destroying this one");
      engine::Destroy(&gameObject());
      return;
    }
    _instance = static_cast<T*>(this);
  }

 private:
  static inline engine::Ref<T> _instance;
  // Recursive: creating the instance runs its Awake, which takes the lock again.
  static inline std::recursive_mutex _lock;
};

}  // namespace Orvane
