/*
 * Plays taps, drags, key presses and text as if a player made them, spread over frames. The public
 * calls only queue gestures; BeforeFrame, called ahead of each runtime step, advances the one at
 * the front and removes it when finished. Gestures therefore never overlap, and the next begins a
 * frame after the last one ends. Most go through Input, but a tap on an object that no raycaster
 * reaches goes straight to the dispatcher.
 */
#include "engine/testing/input_driver.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Results follow the order of the live scenes and of the objects in each, which decides what the
// first namesake is.
std::vector<GameObject*> ActiveObjectsNamed(const std::string& name) {
  std::vector<GameObject*> out;
  for (Scene* s : Runtime::Current().scenes().liveScenes())
    for (auto& o : s->objects())
      if (o->name() == name && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// "Table/Pyramid/Can 3/Model/Can": which of the namesakes it was.
std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

}  // namespace

InputDriver::InputDriver(Input& input, PointerDispatcher& pointers) : input_(input), pointers_(pointers) {}

void InputDriver::Tap(Vector2 screenPoint) {
  queue_.push_back({.kind = Gesture::Kind::PointerTap, .from = screenPoint, .to = screenPoint});
}

// The screen point is worked out now, not when the tap plays, so an object that moves while the
// tap waits in the queue is not followed.
void InputDriver::Tap(GameObject& object) { Tap(object, pointers_.ScreenPointOf(object)); }

void InputDriver::Tap(GameObject& object, std::optional<Vector2> screenPoint) {
  if (screenPoint) {
    Tap(*screenPoint);
    return;
  }
  // A player could not reach it either: covered, or nothing that picks it is there.
  if (pointers_.hasRaycasters())
    Log::Warn("tap: no raycaster reaches \"" + object.name() +
              "\"; delivering the tap to its components directly");
  queue_.push_back({.kind = Gesture::Kind::DirectTap, .target = Ref<GameObject>(&object)});
}

bool InputDriver::Tap(const std::string& objectName, const std::string& where) {
  const std::vector<GameObject*> named = ActiveObjectsNamed(objectName);
  if (named.empty()) {
    Log::Error(where + "tap: no active object named \"" + objectName + "\"");
    return false;
  }
  // Of several with the name, the first a click can reach, as a player would pick the visible one.
  GameObject* target = named.front();
  std::optional<Vector2> point;
  for (GameObject* o : named)
    if ((point = pointers_.ScreenPointOf(*o))) {
      target = o;
      break;
    }
  if (named.size() > 1)
    Log::Warn(where + "tap: " + std::to_string(named.size()) + " active objects are named \"" + objectName +
              "\"; tapping " + (point ? "the first a click reaches, " : "the first, which no click reaches, ") +
              PathOf(*target));
  // Passes on the point already found; an empty one makes this overload queue a direct tap.
  Tap(*target, point);
  return true;
}

void InputDriver::Drag(Vector2 from, Vector2 to, double seconds) {
  // Negative durations become 0, which PlayDrag treats as arriving on the frame after the press.
  queue_.push_back({.kind = Gesture::Kind::Drag, .from = from, .to = to, .seconds = std::max(0.0, seconds)});
}

void InputDriver::PressKey(KeyCode key) { queue_.push_back({.kind = Gesture::Kind::Key, .key = key}); }

void InputDriver::Type(std::string text) {
  queue_.push_back({.kind = Gesture::Kind::Text, .text = std::move(text)});
}

void InputDriver::BeforeFrame(double frameSeconds) {
  if (queue_.empty()) return;
  Gesture& g = queue_.front();
  // g refers to the front of the queue, so the pop must wait until the frame counter is updated.
  const bool done = Play(g, frameSeconds);
  ++g.frame;
  if (done) queue_.pop_front();
}

bool InputDriver::Play(Gesture& g, double frameSeconds) {
  // Taps and keys take two frames, press on the first and release on the second, so the runtime
  // steps once with the button or key held. Returning !first is what keeps the gesture queued for
  // its release.
  const bool first = g.frame == 0;
  switch (g.kind) {
    case Gesture::Kind::PointerTap:
      if (first) {
        input_.InjectMouseMove(g.from);
        input_.InjectMouseButton(0, true, g.from);
      } else {
        input_.InjectMouseButton(0, false, g.from);
      }
      return !first;
    case Gesture::Kind::DirectTap:
      // A null target skips the press or release, but the gesture still uses up its frames.
      if (GameObject* target = g.target.get()) {
        if (first)
          pointers_.PressDirectly(*target);
        else
          pointers_.ReleaseDirectly(*target);
      }
      return !first;
    case Gesture::Kind::Drag:
      return PlayDrag(g, frameSeconds);
    case Gesture::Kind::Key:
      input_.InjectKey(g.key, first);
      return !first;
    case Gesture::Kind::Text:
      input_.InjectText(g.text);
      return true;
  }
  return true;
}

// Presses at the start, moves in a straight line by elapsed time, then releases. A 0.3 s drag at
// 1/60 s per frame takes 20 frames: the press, 18 moves and the release. With 0 seconds it takes
// three.
bool InputDriver::PlayDrag(Gesture& g, double frameSeconds) {
  if (g.frame == 0) {
    input_.InjectMouseMove(g.from);
    input_.InjectMouseButton(0, true, g.from);
    return false;
  }
  // The release waits for the frame after arrival, so one frame runs with the pointer held at the
  // end point.
  if (g.arrived) {
    input_.InjectMouseButton(0, false, g.to);
    return true;
  }
  g.elapsed += frameSeconds;
  // Sums of frame times fall a hair short of round figures: 18 frames of 1/60 s are 0.3 s.
  double t = g.seconds > 0 ? g.elapsed / g.seconds : 1;
  if (t > 1 - 1e-9) t = 1;
  input_.InjectMouseMove(g.from + (g.to - g.from) * static_cast<float>(t));
  g.arrived = t >= 1;
  return false;
}

}  // namespace engine
