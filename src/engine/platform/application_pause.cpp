/*
 * Keeps the runtime's pause flag and tells listeners when it flips.
 */
#include "engine/platform/application_pause.h"

#include "engine/runtime.h"

namespace engine {

ApplicationPause& ApplicationPause::Current() { return Runtime::Current().Service<ApplicationPause>(); }

void ApplicationPause::Set(bool paused) {
  if (paused == paused_) return;
  // Stored before the callbacks run, so a listener that reads paused() sees the new state.
  paused_ = paused;
  changed.Invoke(paused);
}

}  // namespace engine
