#pragma once

#include <filesystem>
#include <functional>

#include "engine/testing/script.h"

namespace engine {

class InputDriver;

// Runs a script's steps between frames: gestures go to the driver and each step waits for the
// one before it to play out; waits count game frames' time.
class ScriptPlayer {
 public:
  struct Actions {
    std::function<bool(const std::filesystem::path&)> screenshot;
    std::function<void()> quit;
  };

  ScriptPlayer(Script script, InputDriver& driver, Actions actions);

  // Called before each frame with the time the previous frame took (0 before the first).
  void Advance(double elapsedSeconds);
  bool finished() const { return next_ >= script_.steps.size() && waitLeft_ <= 0; }

 private:
  void Run(const ScriptStep& step);
  std::string Where(const ScriptStep& step) const;

  Script script_;
  InputDriver& driver_;
  Actions actions_;
  size_t next_ = 0;
  double waitLeft_ = 0;
};

}  // namespace engine
