#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace engine {

class Component;
class GameObject;
class TweenManager;

// Points in the frame where engine systems (input, physics, camera rig, renderer) plug in.
enum class FramePhase { Input, PhysicsStep, CameraRig, Render, EndOfFrame };

// One running game: scenes, time, routines, tweens and the frame loop. Exactly one is current;
// it is created first and destroyed last.
//
// Frame order: input; pending Starts; fixed steps (FixedUpdate, physics step with its callbacks,
// fixed-step routines); pending Starts; Update; routines; tweens; LateUpdate; camera rig; render;
// pending destroys; scene loads and unloads.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool Exists();

  Time& time() { return time_; }
  SceneManager& scenes() { return *scenes_; }
  RoutineScheduler& routines() { return *routines_; }
  TweenManager& tweens() { return *tweens_; }

  // Advances one frame of the given real duration.
  void Step(double realSeconds);

  using HookId = uint64_t;
  HookId AddHook(FramePhase phase, std::function<void()> hook);
  void RemoveHook(HookId id);

  // Engine systems that are created on demand and live as long as the runtime.
  template <class T> T& Service() {
    auto& slot = services_[std::type_index(typeid(T))];
    if (!slot) slot = std::shared_ptr<void>(std::make_shared<T>());
    return *static_cast<T*>(slot.get());
  }
  template <class T> T* FindService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Lifecycle, called by GameObject, Component and Scene.
  void ActivateTree(GameObject& object);
  void DeactivateTree(GameObject& object);
  void SetComponentEnabled(Component& component, bool enabled);
  void OnComponentAttached(Component& component);
  void QueueDestroy(Object& object, float delaySeconds);
  // Destroys now: OnDisable, OnDestroy, removal. Used for pending destroys and scene unloads.
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);

 private:
  void RunHooks(FramePhase phase);
  void FlushStarts();
  struct FrameList {
    int index;     // which of the component's frameIndex_ slots
    uint8_t hook;  // the component's hook bit
    std::vector<Component*> items;
    bool dirty = false;
  };
  template <class Fn> void ForEachLive(FrameList& list, Fn&& fn);
  void Enroll(FrameList& list, Component& c);
  void EnrollAll(Component& c);
  void Withdraw(FrameList& list, Component& c);
  void ProcessDestroys();
  void Enliven(Component& c);
  void Quiet(Component& c);

  struct Hook {
    HookId id;
    FramePhase phase;
    std::function<void()> fn;
  };
  struct PendingDestroy {
    uint32_t slot, generation;
    double at;
  };

  Runtime* previous_;  // current before this one; current again once this one goes
  std::map<std::type_index, std::shared_ptr<void>> services_;
  Time time_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<SceneManager> scenes_;
  // Live components per frame hook; nulls are compacted after each pass.
  FrameList fixedList_{0, 1, {}}, updateList_{1, 2, {}}, lateList_{2, 4, {}};
  std::vector<Ref<Component>> pendingStart_;
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<Hook> hooks_;
  HookId nextHook_ = 1;
};

}  // namespace engine
