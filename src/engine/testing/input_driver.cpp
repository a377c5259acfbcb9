#include "engine/testing/input_driver.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/platform/log.h"
#include "engine/scene/find.h"

namespace engine {

InputDriver::InputDriver(Input& input, PointerDispatcher& pointers) : input_(input), pointers_(pointers) {}

void InputDriver::Tap(Vector2 screenPoint) {
  queue_.push_back({.kind = Gesture::Kind::PointerTap, .from = screenPoint, .to = screenPoint});
}

void InputDriver::Tap(GameObject& object) {
  if (std::optional<Vector2> point = pointers_.ScreenPointOf(object)) {
    Tap(*point);
    return;
  }
  // A player could not reach it either: covered, or nothing that picks it is there.
  if (pointers_.hasRaycasters())
    Log::Warn("tap: no raycaster reaches \"" + object.name() +
              "\"; delivering the tap to its components directly");
  queue_.push_back({.kind = Gesture::Kind::DirectTap, .target = Ref<GameObject>(&object)});
}

bool InputDriver::Tap(const std::string& objectName) {
  GameObject* object = FindGameObject(objectName);
  if (!object) {
    Log::Error("tap: no active object named \"" + objectName + "\"");
    return false;
  }
  Tap(*object);
  return true;
}

void InputDriver::Drag(Vector2 from, Vector2 to, double seconds) {
  queue_.push_back({.kind = Gesture::Kind::Drag, .from = from, .to = to, .seconds = std::max(0.0, seconds)});
}

void InputDriver::PressKey(KeyCode key) { queue_.push_back({.kind = Gesture::Kind::Key, .key = key}); }

void InputDriver::Type(std::string text) {
  queue_.push_back({.kind = Gesture::Kind::Text, .text = std::move(text)});
}

void InputDriver::BeforeFrame(double frameSeconds) {
  if (queue_.empty()) return;
  Gesture& g = queue_.front();
  const bool done = Play(g, frameSeconds);
  ++g.frame;
  if (done) queue_.pop_front();
}

bool InputDriver::Play(Gesture& g, double frameSeconds) {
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

bool InputDriver::PlayDrag(Gesture& g, double frameSeconds) {
  if (g.frame == 0) {
    input_.InjectMouseMove(g.from);
    input_.InjectMouseButton(0, true, g.from);
    return false;
  }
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
