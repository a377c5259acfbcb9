#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct PointerEventData;
class FieldVisitor;

// A behaviour attached to a GameObject. The hooks are called by the runtime in the frame order:
// Awake once when first active, OnEnable/OnDisable on every change of active-and-enabled,
// Start once before the first Update, then FixedUpdate/Update/LateUpdate while active and enabled,
// OnDestroy once when the object goes. An inactive object receives nothing.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Registered type name (for templates and inspection); empty for unregistered types.
  virtual const char* TypeName() const { return ""; }
  // Lists the fields that templates, copies and the inspector see.
  virtual void Reflect(FieldVisitor&) {}

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Routines belong to this component and stop when it is disabled or its object is destroyed
  // or deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions of the three frame hooks tell the runtime the type does not use them, so
  // the frame loops stop calling it. An override must not call Component's version.
  virtual void Update() { HookUnused(kUpdateHook); }
  virtual void FixedUpdate() { HookUnused(kFixedUpdateHook); }
  virtual void LateUpdate() { HookUnused(kLateUpdateHook); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}

 protected:
  Component() = default;
  // For components without per-frame hooks, so the frame loops skip them.
  void SkipFrameHooks() { frameHooks_ = 0; }

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not
  bool destroyed_ = false;
  static constexpr uint8_t kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
  void HookUnused(uint8_t hook);
  uint8_t frameHooks_ = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;  // hooks the type may use
  int32_t frameIndex_[3] = {-1, -1, -1};  // slots in the runtime's three frame lists
};

}  // namespace engine
