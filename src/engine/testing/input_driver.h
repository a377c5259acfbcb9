#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/input/key_code.h"
#include "engine/math/types.h"

namespace engine {

class GameObject;
class Input;
class PointerDispatcher;

// Plays gestures into Input one frame at a time, as a player's hand would, so the real dispatch
// runs. The simulator and --script files both drive the game through it. Gestures play one after
// another; a tap presses in one frame and releases in the next.
class InputDriver {
 public:
  InputDriver(Input& input, PointerDispatcher& pointers);

  void Tap(Vector2 screenPoint);
  // At a screen point where a click reaches the object, else straight to its components.
  void Tap(GameObject& object);
  // Of the active objects with the name, the first a click reaches (else the first); the log
  // says when several share the name. False (and a logged error, after `where`) when there is none.
  bool Tap(const std::string& objectName, const std::string& where = "");
  // Presses at from, moves evenly to to over the given time, releases in the frame after.
  void Drag(Vector2 from, Vector2 to, double seconds);
  void PressKey(KeyCode key);
  void Type(std::string text);

  bool idle() const { return queue_.empty(); }
  // Feeds the events of the coming frame, which lasts frameSeconds.
  void BeforeFrame(double frameSeconds);

 private:
  struct Gesture {
    enum class Kind { PointerTap, DirectTap, Drag, Key, Text };
    Kind kind;
    Vector2 from{0, 0}, to{0, 0};
    double seconds = 0;
    Ref<GameObject> target = {};
    KeyCode key = KeyCode::None;
    std::string text = {};
    int frame = 0;
    double elapsed = 0;
    bool arrived = false;
  };
  void Tap(GameObject& object, std::optional<Vector2> screenPoint);
  // True once the gesture has played out.
  bool Play(Gesture& g, double frameSeconds);
  bool PlayDrag(Gesture& g, double frameSeconds);

  Input& input_;
  PointerDispatcher& pointers_;
  std::deque<Gesture> queue_;
};

}  // namespace engine
