#pragma once

#include <mutex>

#include "engine/core/object.h"
#include "engine/platform/log.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "publisher_sdk/orvane_singleton.h"

namespace Pelko::Runtime {

// A single UI manager that is found, never made: Instance() looks through the loaded scenes when
// none is known. A second one destroys its own object.
template <class T>
class UISingleton : public engine::Component {
 public:
  static T* Instance() {
    std::lock_guard lock(_lock);
    if (!_instance) _instance = engine::FindFirstObjectByType<T>(true);
    return _instance.get();
  }

  void Awake() override {
    std::lock_guard lock(_lock);
    if (_instance && _instance.get() != this) {
      engine::Log::Info("Multiple Instances of type " + Orvane::FullTypeName<T>() +
                        " are found, so Destroying this one");
      engine::Destroy(&gameObject());
      return;
    }
    _instance = static_cast<T*>(this);
  }

 private:
  static inline engine::Ref<T> _instance;
  static inline std::recursive_mutex _lock;
};

}  // namespace Pelko::Runtime
