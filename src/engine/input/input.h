#pragma once

#include <bitset>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/types.h"
#include "engine/runtime.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen. The mouse's left button acts as finger 0; real fingers count from 1.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Ended;
  Vector2 position{0, 0};       // pixels, origin bottom-left
  Vector2 deltaPosition{0, 0};  // movement since the previous frame
};

// Pointer, touch and key state of one runtime, as seen during a frame. Events are injected at
// any time (by the window or the simulator, through the same calls) and take effect at the start
// of the next frame. A press is always seen for at least one frame: a release (or a second press)
// that arrives in the same batch is held back, with everything after it, to the next frame.
class Input {
 public:
  static constexpr int kMouseButtons = 3;

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The current runtime's input.
  static Input& Current() { return Runtime::Current().Service<Input>(); }

  // Mouse: 0 left, 1 right, 2 middle.
  bool GetMouseButtonDown(int button) const { return Valid(button) && mouseDown_[button]; }
  bool GetMouseButton(int button) const { return Valid(button) && mouseHeld_[button]; }
  bool GetMouseButtonUp(int button) const { return Valid(button) && mouseUp_[button]; }
  Vector2 mousePosition() const { return mousePosition_; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Touches in the order they began; out of range is an error and reads as an ended touch.
  const Touch& GetTouch(int index) const;
  // The touch with this finger id, or nullptr.
  const Touch* FindTouch(int fingerId) const;

  bool GetKeyDown(KeyCode key) const { return keyDown_.test(Index(key)); }
  bool GetKey(KeyCode key) const { return keyHeld_.test(Index(key)); }
  bool GetKeyUp(KeyCode key) const { return keyUp_.test(Index(key)); }
  // Text typed during the last batch of events (UTF-8).
  const std::string& inputString() const { return text_; }

  // Injection. fromTouch marks mouse events that the platform made up from a finger: they move
  // the mouse state but do not make a second touch (the finger has its own).
  void InjectMouseMove(Vector2 position);
  void InjectMouseButton(int button, bool down, Vector2 position, bool fromTouch = false);
  // sourceId identifies the finger to the platform; phase is Began, Moved or Ended.
  void InjectTouch(int64_t sourceId, TouchPhase phase, Vector2 position);
  void InjectKey(KeyCode key, bool down);
  void InjectText(std::string text);
  // Events waiting for the next frame.
  size_t pendingCount() const { return pending_.size(); }

  // Applies the waiting events; the runtime does this at FramePhase::Input.
  void BeginFrame();

 private:
  enum class EventKind { MouseMove, MouseButton, Touch, Key, Text };
  struct Event {
    EventKind kind;
    int button = 0;  // mouse button or key
    bool down = false;
    bool fromTouch = false;
    int64_t sourceId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};
    std::string text = {};
  };

  static bool Valid(int button) { return button >= 0 && button < kMouseButtons; }
  static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
  void ClearFrameEdges();
  // False when the event must wait for the next frame.
  bool Apply(const Event& e);
  bool ApplyMouseButton(const Event& e);
  bool ApplyKey(const Event& e);
  bool ApplyTouch(const Event& e);
  bool BeginTouch(int fingerId, Vector2 position);
  bool MoveTouch(int fingerId, Vector2 position);
  bool EndTouch(int fingerId, Vector2 position);
  Touch* FindMutableTouch(int fingerId);
  int FreeFingerId() const;

  std::bitset<kMouseButtons> mouseHeld_, mouseDown_, mouseUp_;
  Vector2 mousePosition_{0, 0};
  std::bitset<kKeyCodeCount> keyHeld_, keyDown_, keyUp_;
  std::string text_;
  std::vector<Touch> touches_;
  std::map<int64_t, int> fingerIds_;  // platform finger -> finger id
  std::deque<Event> pending_;
  Runtime::HookId hook_;
};

}  // namespace engine
