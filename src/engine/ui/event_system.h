#pragma once

#include "engine/core/object.h"

namespace engine {

class GameObject;

// The game-facing face of UI input: whether the pointer is on the UI (so world input should
// ignore it), and which object holds the keyboard focus (the input field being edited).
class EventSystem {
 public:
  // At the mouse position (the first touch moves it too).
  static bool IsPointerOverUI();
  // At the given finger's position.
  static bool IsPointerOverUI(int fingerId);

  static GameObject* currentSelectedGameObject();
  // Selecting another object (or nothing) takes the focus from the current one.
  static void SetSelectedGameObject(GameObject* object);
};

}  // namespace engine
