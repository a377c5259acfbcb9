/*
 * Drives the frame loop and the life cycle of components and objects. An activated component
 * passes from ActivateTree through Enliven into pendingStart_, and FlushStarts calls Start and
 * enters it in the frame lists that Step walks. Quiet takes it out again, and queued destroys
 * reach DestroyNow near the end of the frame. The frame lists hold raw pointers, so a component
 * has to be withdrawn before it is freed. Callbacks may add to the containers being walked, which
 * is why the loops go by index.
 */
#include "engine/runtime.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/platform/main_thread.h"
#include "engine/scene/game_object.h"
#include "engine/scene/hierarchy_generation.h"
#include "engine/scene/layout_generation.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

// Needs a living Runtime; Exists() tells whether there is one.
Runtime& Runtime::Current() { return *g_current; }
bool Runtime::Exists() { return g_current != nullptr; }

Runtime::Runtime() : previous_(g_current) {
  if (g_current) Log::Warn("a second Runtime was created; it is current until it goes");
  // Set before the managers are built, so that code run by their constructors finds this runtime
  // through Current().
  g_current = this;
  routines_ = std::make_unique<RoutineScheduler>();
  tweens_ = std::make_unique<TweenManager>();
  scenes_ = std::make_unique<SceneManager>();
}

Runtime::~Runtime() {
  // Teardown hooks (OnDestroy, services) reach this runtime through Current().
  g_current = this;
  // Destroying objects stops their routines through routines_, so scenes are unloaded while the
  // scheduler still exists.
  scenes_->UnloadAll();
  tweens_.reset();
  routines_.reset();
  scenes_.reset();
  services_.clear();
  g_current = previous_;
}

void Runtime::Step(double realSeconds) {
  const int fixedSteps = time_.BeginFrame(realSeconds);
  MainThread::Drain();
  RunHooks(FramePhase::Input);
  // Gives new components their Start before the first FixedUpdate of this frame.
  FlushStarts();
  // The count may be zero. With two steps, FixedUpdate, physics and fixed-step routines run twice
  // before the single Update.
  for (int i = 0; i < fixedSteps; ++i) {
    time_.BeginFixedStep();
    ForEachLive(fixedList_, [](Component& c) { c.FixedUpdate(); });
    RunHooks(FramePhase::PhysicsStep);
    routines_->TickFixed();
    time_.EndFixedStep();
    FlushStarts();
  }
  FlushStarts();
  ForEachLive(updateList_, [](Component& c) { c.Update(); });
  routines_->TickFrame();
  tweens_->Tick(time_.deltaTime(), time_.unscaledDeltaTime());
  ForEachLive(lateList_, [](Component& c) { c.LateUpdate(); });
  RunHooks(FramePhase::CameraRig);
  RunHooks(FramePhase::Render);
  ProcessDestroys();
  scenes_->ProcessPending();
  // Catches destroys queued while scenes were being loaded or unloaded.
  ProcessDestroys();
  RunHooks(FramePhase::EndOfFrame);
}

// Components enlivened during the loop wait for the next pass; removed ones are skipped.
template <class Fn>
void Runtime::ForEachLive(FrameList& list, Fn&& fn) {
  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    if (Component* c = list.items[i]) fn(*c);
  }
  if (list.dirty) {
    std::erase(list.items, nullptr);
    // Closing the gaps moves components, so their stored positions are rewritten: in [A, null, C],
    // C goes from 2 to 1.
    for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->frameIndex_[list.index] = static_cast<int32_t>(i);
    list.dirty = false;
  }
}

void Runtime::Enroll(FrameList& list, Component& c) {
  // Hook bits are 1, 2 and 4, so a component with frameHooks_ 6 joins the Update and LateUpdate
  // lists only.
  if (!(c.frameHooks_ & list.hook)) return;
  c.frameIndex_[list.index] = static_cast<int32_t>(list.items.size());
  list.items.push_back(&c);
}

void Runtime::EnrollAll(Component& c) {
  for (FrameList* list : {&fixedList_, &updateList_, &lateList_})
    if (c.frameIndex_[list->index] < 0) Enroll(*list, c);
}

void Runtime::Withdraw(FrameList& list, Component& c) {
  int32_t& slot = c.frameIndex_[list.index];
  if (slot < 0) return;
  // Leaves a null instead of erasing, because the list may be in the middle of a pass and other
  // components' indices must stay valid.
  list.items[slot] = nullptr;
  slot = -1;
  list.dirty = true;
}

void Runtime::FlushStarts() {
  // Start may create objects whose Start then runs in this same flush, before any Update.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].get();
    // A component toggled before its Start may be queued twice; started_ filters the repeat. One
    // that is not live is dropped here, and Enliven queues it again later.
    if (!c || c->started_ || !c->live_) continue;
    // Set before the call, so a Start that disables and re-enables its component does not queue it
    // again.
    c->started_ = true;
    c->Start();
    if (c->live_) EnrollAll(*c);
  }
  pendingStart_.clear();
}

Runtime::HookId Runtime::AddHook(FramePhase phase, std::function<void()> hook) {
  hooks_.push_back({nextHook_, phase, std::move(hook)});
  return nextHook_++;
}

void Runtime::RemoveHook(HookId id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Runtime::RunHooks(FramePhase phase) {
  // The size is read anew each time, so a hook added for this same phase also runs in this pass.
  for (size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].phase == phase) {
      auto fn = hooks_[i].fn;  // the hook may add or remove hooks
      fn();
    }
}

void Runtime::Enliven(Component& c) {
  if (c.live_ || c.destroyed_) return;
  c.live_ = true;
  // Frame hooks begin after Start; a started component rejoins the loops at once.
  if (c.started_)
    EnrollAll(c);
  else
    pendingStart_.emplace_back(&c);
  // Runs last, so that if OnEnable disables the component, Quiet finds it already enrolled and can
  // withdraw it.
  c.OnEnable();
}

void Runtime::Quiet(Component& c) {
  if (!c.live_) return;
  // Cleared before OnDisable, so a nested call returns at once.
  c.live_ = false;
  for (FrameList* list : {&fixedList_, &updateList_, &lateList_}) Withdraw(*list, c);
  c.OnDisable();
}

void Runtime::ActivateTree(GameObject& object) {
  if (!object.activeInHierarchy()) return;
  // Awake and OnEnable may destroy the object. The reference then turns null, and the checks below
  // leave before touching it again.
  Ref<GameObject> self(&object);
  // Index loops: hooks may add components or children.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
      if (!self || !object.activeInHierarchy()) return;
    }
    if (c.enabled_) Enliven(c);
    if (!self || !object.activeInHierarchy()) return;
  }
  auto& children = object.transform_->children_;
  // Children follow after the parent's own components; a child that is itself inactive returns at
  // once with its subtree.
  for (size_t i = 0; i < children.size(); ++i) ActivateTree(children[i]->gameObject());
}

void Runtime::DeactivateTree(GameObject& object) {
  // Routines stop with their object, not when only their component is disabled.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Quiet(*object.components_[i]);
    routines_->StopAll(*object.components_[i]);
  }
  auto& children = object.transform_->children_;
  for (size_t i = 0; i < children.size(); ++i) DeactivateTree(children[i]->gameObject());
}

void Runtime::OnComponentAttached(Component& c) {
  GameObject& object = c.gameObject();
  // On an inactive object Awake is left to ActivateTree.
  if (!object.activeInHierarchy()) return;
  c.awoken_ = true;
  c.Awake();
  // Both conditions are read after Awake, which may have disabled the component or deactivated the
  // object.
  if (c.enabled_ && object.activeInHierarchy()) Enliven(c);
}

void Runtime::SetComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // Only the flag changes on an inactive object; ActivateTree reads it when the object becomes
  // active.
  if (!c.gameObject().activeInHierarchy()) return;
  if (enabled) {
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    Enliven(c);
  } else {
    Quiet(c);
  }
}

void Runtime::QueueDestroy(Object& object, float delaySeconds) {
  // Slot and generation are stored instead of a pointer, so an object that is gone by then fails
  // to resolve and is skipped. Queued at time 10 with a delay of 0.5, it falls due at 10.5.
  pendingDestroy_.push_back({object.slot(), object.generation(), time_.time() + delaySeconds});
  if (auto* go = dynamic_cast<GameObject*>(&object); go && delaySeconds <= 0) {
    go->destroyPending_ = true;
    // The UI walk skips it from now on.
    if (go->transform().rectTransform()) LayoutGeneration::Bump();
  }
}

void Runtime::ProcessDestroys() {
  // OnDestroy may queue more destroys; those due now go in the same pass.
  for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
    // Copied because OnDestroy may queue more and reallocate the vector.
    const PendingDestroy d = pendingDestroy_[i];
    if (d.at > time_.time() + Time::kTolerance) continue;
    // Marks the entry as spent before destroying, and the erase after the loop removes it. Entries
    // not yet due stay queued.
    pendingDestroy_[i].slot = UINT32_MAX;
    Object* o = ObjectRegistry::Resolve(d.slot, d.generation);
    if (!o) continue;
    if (auto* go = dynamic_cast<GameObject*>(o))
      DestroyNow(*go);
    else if (auto* c = dynamic_cast<Component*>(o))
      DestroyNow(*c);
  }
  std::erase_if(pendingDestroy_, [](const PendingDestroy& d) { return d.slot == UINT32_MAX; });
}

void Runtime::DestroyNow(Component& c) {
  if (c.destroyed_) return;
  if (dynamic_cast<Transform*>(&c)) {
    Log::Error("a Transform cannot be destroyed on its own; destroy its GameObject");
    return;
  }
  Quiet(c);
  routines_->StopAll(c);
  // Set before OnDestroy, so destroying the component again from there returns at once and Enliven
  // refuses to revive it.
  c.destroyed_ = true;
  HierarchyGeneration::Bump();
  if (c.awoken_) c.OnDestroy();
  auto& list = c.gameObject().components_;
  // Erasing the owning pointer frees the component, so c must not be used after this.
  std::erase_if(list, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Runtime::DestroyNow(GameObject& object) {
  Ref<GameObject> self(&object);
  // Quiets the whole subtree first, so its OnDisable calls come before the OnDestroy calls made
  // below.
  DeactivateTree(object);
  object.destroyPending_ = true;
  // Children first, so a parent's OnDestroy still sees a consistent (empty) hierarchy.
  while (self && !object.transform_->children_.empty())
    DestroyNow(object.transform_->children_.back()->gameObject());
  if (!self) return;
  for (auto& c : object.components_) {
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    HierarchyGeneration::Bump();
    if (c->awoken_) c->OnDestroy();
  }
  // Taking the object out of its parent's children_ is what lets the child loop in the parent's
  // own DestroyNow come to an end.
  object.transform_->DetachFromParent();
  object.scene_->Release(object).reset();
}


}  // namespace engine
