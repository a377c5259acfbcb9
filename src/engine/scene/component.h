#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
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
//
// A component type is declared once: override the hooks it uses, list its fields in Reflect and
// register it by name, which is also what TypeName() returns:
//   class Shelf : public engine::Component {
//    public:
//     void Update() override;  // may call its base class's Update
//     void Reflect(engine::FieldVisitor& v) override { v.Field("slots", slots); }
//     int slots = 3;
//   };
//   registry.Add<Shelf>("Shelf");  // in the module's registration function
// A component is in a frame loop (FixedUpdate, Update, LateUpdate) exactly when its type, or a
// class between it and Component, overrides that hook; this is read from the type at compile time
// when it is added, so nothing needs declaring and calling a base hook is always safe.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  // False until the component is added to an object (a registry default, for one).
  bool attached() const { return gameObject_ != nullptr; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // The name the type was registered under (for templates and inspection); empty when unregistered.
  const char* TypeName() const;
  // Lists the fields that templates, copies and the inspector see.
  virtual void Reflect(FieldVisitor&) {}

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Routines belong to this component and stop when it or its object is destroyed, or its object
  // is deactivated; they keep running while only the component is disabled. An inactive object
  // cannot start one.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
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

 private:
  friend class GameObject;
  friend class Runtime;
  friend class ComponentRegistry;
  friend class RoutineScheduler;
  friend class ComponentIndex;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not
  bool destroyed_ = false;
  static constexpr uint8_t kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
  static constexpr uint8_t kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;
  template <class T> static constexpr uint8_t FrameHooksOf();
  static constexpr uint8_t kHooksUnknown = 0x80;  // built outside AddComponent<T> and the registry
  uint8_t frameHooks_ = kHooksUnknown;
  int32_t frameIndex_[3] = {-1, -1, -1};  // slots in the runtime's three frame lists
  uint32_t routineHead_ = UINT32_MAX;     // the scheduler's list of this component's routines
  uint32_t indexGroup_ = UINT32_MAX, indexSlot_ = 0;  // where ComponentIndex keeps it
};

// A hook is inherited when &T::Hook still names Component's. A hook T made private or protected
// cannot be named here, and redeclaring it means overriding it, so such a hook counts as overridden.
namespace detail {
using FrameHook = void (Component::*)();
template <class T>
concept InheritsFixedUpdate = requires { &T::FixedUpdate; } && std::is_same_v<decltype(&T::FixedUpdate), FrameHook>;
template <class T>
concept InheritsUpdate = requires { &T::Update; } && std::is_same_v<decltype(&T::Update), FrameHook>;
template <class T>
concept InheritsLateUpdate = requires { &T::LateUpdate; } && std::is_same_v<decltype(&T::LateUpdate), FrameHook>;
}  // namespace detail

template <class T>
constexpr uint8_t Component::FrameHooksOf() {
  return (detail::InheritsFixedUpdate<T> ? 0 : kFixedUpdateHook) | (detail::InheritsUpdate<T> ? 0 : kUpdateHook) |
         (detail::InheritsLateUpdate<T> ? 0 : kLateUpdateHook);
}

}  // namespace engine
