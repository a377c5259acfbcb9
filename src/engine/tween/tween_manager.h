#pragma once

namespace engine {

// Runs every tween of the runtime once per frame.
class TweenManager {
 public:
  void Tick(float deltaTime, float unscaledDeltaTime);
};

}  // namespace engine
