/*
 * Queues injected events and turns them into state that holds still for a frame. BeginFrame clears
 * the previous frame's edges, then applies events from the front of the queue until it is empty or
 * a handler returns false; that event and those behind it stay queued in order. Handlers return
 * false when applying the event would hide an edge this frame still has to show, and true when it
 * was applied or has nothing to change. The left mouse button shares the touch list with real
 * fingers.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace engine {

Input::Input() {
  hook_ = Runtime::Current().AddHook(FramePhase::Input, [this] { BeginFrame(); });
}

Input::~Input() {
  if (Runtime::Exists()) Runtime::Current().RemoveHook(hook_);
}

const Touch& Input::GetTouch(int index) const {
  // Static, so the returned reference stays valid after the call.
  static const Touch kNone{};
  if (index < 0 || index >= touchCount()) {
    Log::Error("GetTouch(" + std::to_string(index) + "): only " + std::to_string(touchCount()) + " touches");
    return kNone;
  }
  return touches_[index];
}

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::InjectMouseMove(Vector2 position) {
  pending_.push_back({.kind = EventKind::MouseMove, .position = position});
}

void Input::InjectMouseButton(int button, bool down, Vector2 position, bool fromTouch) {
  // Checked before queuing, because ApplyMouseButton indexes the button bitsets without a check.
  if (!Valid(button)) return;
  pending_.push_back({.kind = EventKind::MouseButton,
                      .button = button,
                      .down = down,
                      .fromTouch = fromTouch,
                      .position = position});
}

void Input::InjectTouch(int64_t sourceId, TouchPhase phase, Vector2 position) {
  pending_.push_back({.kind = EventKind::Touch, .sourceId = sourceId, .phase = phase, .position = position});
}

void Input::InjectKey(KeyCode key, bool down) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  pending_.push_back({.kind = EventKind::Key, .button = static_cast<int>(key), .down = down});
}

void Input::InjectText(std::string text) {
  if (!text.empty()) pending_.push_back({.kind = EventKind::Text, .text = std::move(text)});
}

void Input::BeginFrame() {
  ClearFrameEdges();
  while (!pending_.empty() && Apply(pending_.front())) pending_.pop_front();
}

void Input::ClearFrameEdges() {
  mouseDown_.reset();
  mouseUp_.reset();
  keyDown_.reset();
  keyUp_.reset();
  text_.clear();
  // An ended touch stays readable for one frame and is removed here, which also frees its finger
  // id.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
}

bool Input::Apply(const Event& e) {
  switch (e.kind) {
    case EventKind::MouseMove:
      mousePosition_ = e.position;
      // Both tests are needed: a press made up from a finger holds the button without creating
      // finger 0.
      if (mouseHeld_[0] && FindTouch(0)) MoveTouch(0, e.position);
      return true;
    case EventKind::MouseButton:
      return ApplyMouseButton(e);
    case EventKind::Touch:
      return ApplyTouch(e);
    case EventKind::Key:
      return ApplyKey(e);
    case EventKind::Text:
      text_ += e.text;
      return true;
  }
  return true;
}

bool Input::ApplyMouseButton(const Event& e) {
  const int b = e.button;
  if (e.down ? mouseHeld_[b] : !mouseHeld_[b]) return true;  // no change (a lost event)
  // When a press and its release arrive together, the press sets mouseDown_, the release finds it
  // set and waits, and the frame shows the button held.
  if (e.down ? mouseUp_[b] : mouseDown_[b]) return false;    // would undo this frame's edge
  // The touch goes first because it can refuse; nothing of the mouse state has changed yet, so the
  // event can be retried whole.
  if (b == 0 && !e.fromTouch && !(e.down ? BeginTouch(0, e.position) : EndTouch(0, e.position))) return false;
  mousePosition_ = e.position;
  mouseHeld_[b] = e.down;
  (e.down ? mouseDown_ : mouseUp_)[b] = true;
  return true;
}

bool Input::ApplyKey(const Event& e) {
  const size_t k = static_cast<size_t>(e.button);
  // This test precedes the edge test so that a repeat is consumed instead of blocking the queue.
  if (e.down ? keyHeld_.test(k) : !keyHeld_.test(k)) return true;  // key repeat or a lost event
  if (e.down ? keyUp_.test(k) : keyDown_.test(k)) return false;
  keyHeld_.set(k, e.down);
  (e.down ? keyDown_ : keyUp_).set(k);
  return true;
}

bool Input::ApplyTouch(const Event& e) {
  auto it = fingerIds_.find(e.sourceId);
  if (e.phase == TouchPhase::Began) {
    if (it != fingerIds_.end()) return true;
    const int id = FreeFingerId();
    if (!BeginTouch(id, e.position)) return false;
    fingerIds_[e.sourceId] = id;
    return true;
  }
  if (it == fingerIds_.end()) return true;  // a finger that began before we listened
  if (e.phase == TouchPhase::Moved) return MoveTouch(it->second, e.position);
  // For a tap that begins and ends in one batch, EndTouch refuses and the mapping must survive, so
  // that the retry in the next frame still finds its finger.
  if (!EndTouch(it->second, e.position)) return false;
  fingerIds_.erase(it);
  return true;
}

bool Input::BeginTouch(int fingerId, Vector2 position) {
  if (FindTouch(fingerId)) return false;  // this finger ended in this frame
  touches_.push_back({fingerId, TouchPhase::Began, position, {0, 0}});
  return true;
}

bool Input::MoveTouch(int fingerId, Vector2 position) {
  Touch* t = FindMutableTouch(fingerId);
  if (!t || t->phase == TouchPhase::Ended) return true;
  // A touch that began this frame reports Began; its movement shows from the next frame on.
  if (t->phase != TouchPhase::Began) {
    // Moves within a frame add up: from 100 to 104 and then to 109 gives a delta of 9.
    t->deltaPosition += position - t->position;
    t->phase = TouchPhase::Moved;
  }
  t->position = position;
  return true;
}

bool Input::EndTouch(int fingerId, Vector2 position) {
  Touch* t = FindMutableTouch(fingerId);
  if (!t) return true;
  // Began has to stay visible for a frame before Ended can replace it.
  if (t->phase == TouchPhase::Began) return false;
  t->deltaPosition += position - t->position;
  t->position = position;
  t->phase = TouchPhase::Ended;
  return true;
}

Touch* Input::FindMutableTouch(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// With 1 and 3 listed this gives 2. A touch that ended this frame is still listed, so its id is
// not reused yet.
int Input::FreeFingerId() const {
  int id = 1;
  while (FindTouch(id)) ++id;
  return id;
}

}  // namespace engine
