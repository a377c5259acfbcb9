/*
 * Turns the frame's touches, plus queued direct presses, into pointer hooks on the components of
 * the pressed object. Dispatch runs once per input phase: direct events go first, then each touch
 * is routed by its phase. A touch that begins is raycast once, and the object found stays its
 * target in presses_ until the touch ends, wherever the finger moves. The registered raycasters,
 * kept sorted by priority, answer both the hit tests and the UI queries. Targets are held as Ref
 * handles and looked up again between hooks, since a hook can destroy the object.
 */
#include "engine/input/pointer_dispatcher.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Where a direct press reports itself: the object's place on screen when a camera sees it.
Vector2 ApproximateScreenPoint(GameObject& target) {
  if (Camera* camera = Camera::main()) {
    const Vector3 p = camera->WorldToScreenPoint(target.transform().position());
    // A z of zero or less means the object is not in front of the camera and the projected x and y
    // are no use, so the middle of the screen stands in.
    if (p.z > 0) return {p.x, p.y};
  }
  return {Screen::width() * 0.5f, Screen::height() * 0.5f};
}

// The click's target is the object itself, a part of it, or the parent whose collider it is a part of.
bool Related(const GameObject& hit, const GameObject& object) {
  // Tested both ways: a hit on a child of the wanted object counts, and so does a hit on its
  // parent.
  return hit.transform().IsChildOf(object.transform()) || object.transform().IsChildOf(hit.transform());
}

}  // namespace

PointerDispatcher::PointerDispatcher() : input_(Runtime::Current().Service<Input>()) {
  // Input registered its hook when it was made, so touches are current when this one runs.
  hook_ = Runtime::Current().AddHook(FramePhase::Input, [this] { Dispatch(); });
}

PointerDispatcher::~PointerDispatcher() {
  // The runtime may already be gone when this is destroyed, and then there is no hook list left to
  // edit.
  if (Runtime::Exists()) Runtime::Current().RemoveHook(hook_);
}

void PointerDispatcher::AddRaycaster(PointerRaycaster* raycaster) {
  if (!raycaster || std::find(raycasters_.begin(), raycasters_.end(), raycaster) != raycasters_.end()) return;
  // Inserting before the first lower priority keeps the list sorted, which Raycast needs to stop
  // early. Equal priorities stay in order of registration: adding 5 to 10, 5, 0 gives 10, 5, the
  // new 5, 0.
  auto at = std::find_if(raycasters_.begin(), raycasters_.end(),
                         [&](PointerRaycaster* r) { return r->priority() < raycaster->priority(); });
  raycasters_.insert(at, raycaster);
}

void PointerDispatcher::RemoveRaycaster(PointerRaycaster* raycaster) { std::erase(raycasters_, raycaster); }

std::optional<PointerHit> PointerDispatcher::Raycast(Vector2 screenPoint) const {
  std::optional<PointerHit> best;
  int bestPriority = 0;
  for (PointerRaycaster* r : raycasters_) {
    // Once something is hit, lower priorities are not even asked. With hits at priority 10 and
    // depth 4, then priority 10 and depth 2, the second wins, and a priority 0 raycaster is
    // skipped however near its object is.
    if (best && r->priority() < bestPriority) break;
    std::optional<PointerHit> hit = r->Raycast(screenPoint);
    if (!hit || !hit->object) continue;
    // The comparison is strict, so at equal depth the raycaster registered first keeps the hit.
    if (!best || hit->depth < best->depth) {
      best = hit;
      bestPriority = r->priority();
    }
  }
  return best;
}

bool PointerDispatcher::HitsUI(Vector2 screenPoint) const {
  for (PointerRaycaster* r : raycasters_)
    if (r->isUI())
      if (auto hit = r->Raycast(screenPoint); hit && hit->object) return true;
  return false;
}

bool PointerDispatcher::IsPointerOverUI() const { return HitsUI(input_.mousePosition()); }

bool PointerDispatcher::IsPointerOverUI(int fingerId) const {
  const Touch* t = input_.FindTouch(fingerId);
  // A finger that has no current touch is over nothing, so the answer is false.
  return t && HitsUI(t->position);
}

// Candidates are tried in priority order with the camera's point last, and the first one whose
// raycast lands on a related object is returned. Nothing is returned when every candidate is
// covered or misses.
std::optional<Vector2> PointerDispatcher::ScreenPointOf(const GameObject& object) const {
  std::vector<Vector2> candidates;
  for (PointerRaycaster* r : raycasters_)
    if (auto p = r->ScreenPointOf(object)) candidates.push_back(*p);
  // A part without a collider or graphic of its own is clicked through its parent's.
  if (Camera* camera = Camera::main()) {
    const Vector3 p = camera->WorldToScreenPoint(object.transform().position());
    if (p.z > 0) candidates.emplace_back(p.x, p.y);
  }
  // The raycast a click would make decides, so nothing in front (a panel over a can) is skipped.
  for (const Vector2& p : candidates)
    if (const std::optional<PointerHit> hit = Raycast(p); hit && Related(*hit->object, object)) return p;
  return std::nullopt;
}

void PointerDispatcher::PressDirectly(GameObject& target) {
  direct_.push_back({Ref<GameObject>(&target), true});
}
void PointerDispatcher::ReleaseDirectly(GameObject& target) {
  direct_.push_back({Ref<GameObject>(&target), false});
}

void PointerDispatcher::Dispatch() {
  DispatchDirect();
  for (int i = 0; i < input_.touchCount(); ++i) {
    const Touch t = input_.GetTouch(i);  // a copy: hooks may inject more input
    switch (t.phase) {
      case TouchPhase::Began:
        OnBegan(t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
        OnMoved(t.fingerId, t.position, t.deltaPosition);
        break;
      case TouchPhase::Ended:
        OnEnded(t.fingerId, t.position, t.deltaPosition);
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
  // A press whose finger is no longer among the touches is dropped here without sending it any
  // hook.
  std::erase_if(presses_, [this](const auto& entry) { return !input_.FindTouch(entry.first); });
}

void PointerDispatcher::DispatchDirect() {
  std::vector<DirectEvent> events;
  // Swapping the queue out first means a press queued by a hook waits for the next dispatch, and
  // the loop never walks a vector that is growing.
  events.swap(direct_);
  for (const DirectEvent& e : events) {
    GameObject* target = e.target.get();
    if (!target) continue;
    const Vector2 at = ApproximateScreenPoint(*target);
    // The press is made up on the spot and never enters presses_, so direct events cannot start a
    // drag; press position and current position are the same point.
    const PointerEventData data = EventData(0, Press{e.target, at, false}, at, {0, 0});
    if (e.down) {
      Send(target, &Component::OnPointerDown, data);
    } else {
      Send(target, &Component::OnPointerUp, data);
      // The handle is read again because OnPointerUp may have destroyed the object; Send ignores a
      // null target.
      Send(e.target.get(), &Component::OnPointerClick, data);
    }
  }
}

void PointerDispatcher::OnBegan(int fingerId, Vector2 position) {
  const std::optional<PointerHit> hit = Raycast(position);
  // A press that hits nothing is recorded too, with an empty target, so sliding onto an object
  // later does not press it.
  Press& press = presses_[fingerId] =
      Press{hit ? Ref<GameObject>(hit->object) : Ref<GameObject>(), position, false};
  if (press.target)
    Send(press.target.get(), &Component::OnPointerDown, EventData(fingerId, press, position, {0, 0}));
}

void PointerDispatcher::OnMoved(int fingerId, Vector2 position, Vector2 delta) {
  auto it = presses_.find(fingerId);
  if (it == presses_.end() || !it->second.target) return;
  Press& press = it->second;
  const PointerEventData data = EventData(fingerId, press, position, delta);
  // Distance is measured from where the press began, not from the last move, so slow movement adds
  // up. With a threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and
  // starts the drag; that same move also sends OnDrag.
  if (!press.dragging && glm::length(position - press.position) >= dragThreshold_) {
    press.dragging = true;
    Send(press.target.get(), &Component::OnBeginDrag, data);
  }
  if (press.dragging) Send(press.target.get(), &Component::OnDrag, data);
}

void PointerDispatcher::OnEnded(int fingerId, Vector2 position, Vector2 delta) {
  auto it = presses_.find(fingerId);
  if (it == presses_.end()) return;
  const Press press = it->second;
  // The press is copied and erased before any hook runs, so the rest of the method does not depend
  // on what hooks do to presses_.
  presses_.erase(it);
  if (!press.target) return;
  const PointerEventData data = EventData(fingerId, press, position, delta);
  Send(press.target.get(), &Component::OnPointerUp, data);
  // Cast after OnPointerUp, so the click sees the scene as that hook left it. The hit must be the
  // pressed object itself, not a parent or child, and a drag that ends over it still clicks.
  const std::optional<PointerHit> hit = Raycast(position);
  if (hit && press.target && hit->object == press.target.get())
    Send(press.target.get(), &Component::OnPointerClick, data);
  if (press.dragging) Send(press.target.get(), &Component::OnEndDrag, data);
}

PointerEventData PointerDispatcher::EventData(int fingerId, const Press& press, Vector2 position,
                                              Vector2 delta) const {
  return {fingerId, position, press.position, delta, press.target.get()};
}

void PointerDispatcher::Send(GameObject* target, Hook hook, const PointerEventData& data) {
  if (!target) return;
  // Handles, because a hook may add or remove components of its own object.
  std::vector<Ref<Component>> receivers;
  // The list is fixed before the first call: a component added by a hook misses this event, and
  // one destroyed or disabled by an earlier hook is skipped.
  for (auto& c : target->components()) receivers.emplace_back(c.get());
  for (const Ref<Component>& ref : receivers)
    if (Component* c = ref.get(); c && c->isActiveAndEnabled()) (c->*hook)(data);
}

}  // namespace engine
