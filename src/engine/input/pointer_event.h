#pragma once

#include "engine/math/types.h"

namespace engine {

class GameObject;

// What a pointer hook receives: positions are in screen pixels, origin bottom-left.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position{0, 0};
  Vector2 pressPosition{0, 0};
  Vector2 delta{0, 0};
  GameObject* pressTarget = nullptr;  // valid only during the call
};

}  // namespace engine
