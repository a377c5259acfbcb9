#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/pointer_event.h"
#include "engine/input/pointer_raycaster.h"
#include "engine/runtime.h"

namespace engine {

class Component;
class Input;

// Turns touches (the mouse is touch 0) into pointer hooks on the components of the object each
// one presses: OnPointerDown; OnBeginDrag and OnDrag once it moves past the drag threshold;
// OnPointerUp, then OnPointerClick when released over the pressed object, then OnEndDrag.
// Runs at FramePhase::Input, right after Input has taken its events.
class PointerDispatcher {
 public:
  static constexpr float kDefaultDragThreshold = 10;  // pixels

  PointerDispatcher();
  ~PointerDispatcher();
  PointerDispatcher(const PointerDispatcher&) = delete;
  PointerDispatcher& operator=(const PointerDispatcher&) = delete;

  static PointerDispatcher& Current() { return Runtime::Current().Service<PointerDispatcher>(); }

  // The raycaster stays registered until removed; it must remove itself before it goes.
  void AddRaycaster(PointerRaycaster* raycaster);
  void RemoveRaycaster(PointerRaycaster* raycaster);
  bool hasRaycasters() const { return !raycasters_.empty(); }

  std::optional<PointerHit> Raycast(Vector2 screenPoint) const;
  // Whether a UI raycaster hits at the mouse position, or at the given finger.
  bool IsPointerOverUI() const;
  bool IsPointerOverUI(int fingerId) const;
  // Where a click would reach the object (itself, a part of it, or the parent it is a part of),
  // checked with the same raycast as a click. Tried: each raycaster's point for it, then its
  // place on screen through the main camera.
  std::optional<Vector2> ScreenPointOf(const GameObject& object) const;

  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  // For objects no raycaster can see: a press or a release (with its click) delivered straight
  // to the object's components at the next input phase, as pointer 0.
  void PressDirectly(GameObject& target);
  void ReleaseDirectly(GameObject& target);

  void Dispatch();

 private:
  using Hook = void (Component::*)(const PointerEventData&);
  struct Press {
    Ref<GameObject> target;
    Vector2 position{0, 0};
    bool dragging = false;
  };
  struct DirectEvent {
    Ref<GameObject> target;
    bool down;
  };

  static void Send(GameObject* target, Hook hook, const PointerEventData& data);
  bool HitsUI(Vector2 screenPoint) const;
  void DispatchDirect();
  void OnBegan(int fingerId, Vector2 position);
  void OnMoved(int fingerId, Vector2 position, Vector2 delta);
  void OnEnded(int fingerId, Vector2 position, Vector2 delta);
  PointerEventData EventData(int fingerId, const Press& press, Vector2 position, Vector2 delta) const;

  Input& input_;
  std::vector<PointerRaycaster*> raycasters_;  // highest priority first
  std::map<int, Press> presses_;               // by finger id
  std::vector<DirectEvent> direct_;
  float dragThreshold_ = kDefaultDragThreshold;
  Runtime::HookId hook_;
};

}  // namespace engine
