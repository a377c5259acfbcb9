#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/platform/log.h"
#include "engine/routine/routine.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"

namespace Pelko::Runtime {

// Base of the game's managers: one instance per process, kept across scene loads, and a
// readiness protocol so the Loader can initialise them strictly one after another:
//   co_await AudioManager::Instance()->WaitInit([] { AudioManager::Instance()->Init(); });
// A subclass that takes part in start-up adds its own Init(), which ends with SetStatus(ready).
// Subclasses that override Awake call this one first and stop when Instance() is not them.
template <class T>
class Singleton : public engine::Component {
 public:
  enum class Status { wait = 0, ready = 1 };

  // Empty once the instance's object is gone, so a late caller never follows a dead pointer.
  static T* Instance() { return _instance.get(); }

  void Awake() override {
    engine::DontDestroyOnLoad(&gameObject());
    if (!_instance) {
      T* found = engine::FindFirstObjectByType<T>();
      _instance = found ? found : static_cast<T*>(this);
    } else if (_instance.get() != this) {
      engine::Destroy(&gameObject());
    }
  }

  // Runs initAction once, waits until the status is ready, then 0.1 s more.
  virtual engine::Routine WaitInit(std::function<void()> initAction) {
    if (initAction) initAction();
    engine::Ref<engine::Component> self(this);
    co_await engine::WaitUntil(
        [self] { return self && static_cast<Singleton*>(self.get())->GetStatus() == Status::ready; });
    co_await engine::WaitForSeconds(kReadyTailSeconds);
  }

  void Log(const std::string& message) const {
    const T* instance = Instance();
    const std::string& owner = instance ? instance->name() : name();
    engine::Log::Info("<color=white>[" + owner + "]</color> ---> " + message);
  }
  void SetStatus(Status s) {
    status = s;
    Log(std::string("Status : ") + (s == Status::ready ? "ready" : "wait"));
  }
  Status GetStatus() const { return status; }

  Status status = Status::wait;

 protected:
  static constexpr double kReadyTailSeconds = 0.1;

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace Pelko::Runtime
