#pragma once

#include "engine/core/callback_list.h"

namespace engine {

// The application going to the background and coming back (a phone's home button, a minimised
// window). What measures play time or holds an ad on screen follows it. A runtime service: the
// window reports it, tests and the simulator set it.
class ApplicationPause {
 public:
  static ApplicationPause& Current();

  bool paused() const { return paused_; }
  // Raises changed(paused) when the state differs.
  void Set(bool paused);

  CallbackList<bool> changed;

 private:
  bool paused_ = false;
};

}  // namespace engine
