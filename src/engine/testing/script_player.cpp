/*
 * Steps through a parsed script between frames. Advance first counts down a running wait, then
 * starts steps until one of them takes time: a wait sets waitLeft_, and a queued gesture makes the
 * driver busy. Run maps each kind of step to a driver call or to one of the two callbacks, either
 * of which may be unset.
 */
#include "engine/testing/script_player.h"

#include "engine/platform/log.h"
#include "engine/testing/input_driver.h"

namespace engine {
namespace {
// Frame times are sums of 1/60 and the like; what is left of a wait below this is rounding.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

ScriptPlayer::ScriptPlayer(Script script, InputDriver& driver, Actions actions)
    : script_(std::move(script)), driver_(driver), actions_(std::move(actions)) {}

void ScriptPlayer::Advance(double elapsedSeconds) {
  if (waitLeft_ > 0) {
    waitLeft_ -= elapsedSeconds;
    // Time beyond the end of the wait is dropped, not carried into the next one. A wait of 0.05 s
    // lasts three frames of 1/60 s.
    if (waitLeft_ > kTimeEpsilon) return;
    waitLeft_ = 0;
  }
  // Steps that take no time, such as a screenshot or a wait of 0, run one after another in the
  // same call.
  while (next_ < script_.steps.size() && driver_.idle() && waitLeft_ <= 0) {
    const ScriptStep& step = script_.steps[next_++];
    Run(step);
    if (step.kind == ScriptStep::Kind::Quit) return;
  }
}

void ScriptPlayer::Run(const ScriptStep& step) {
  switch (step.kind) {
    case ScriptStep::Kind::Wait:
      waitLeft_ = step.seconds;
      break;
    case ScriptStep::Kind::Tap:
      driver_.Tap(step.argument, Where(step));
      break;
    case ScriptStep::Kind::Drag:
      driver_.Drag(step.from, step.to, step.seconds);
      break;
    case ScriptStep::Kind::Key:
      driver_.PressKey(step.key);
      break;
    case ScriptStep::Kind::Text:
      driver_.Type(step.argument);
      break;
    case ScriptStep::Kind::Screenshot:
      if (actions_.screenshot && actions_.screenshot(step.argument))
        Log::Info(Where(step) + "screenshot " + step.argument);
      break;
    case ScriptStep::Kind::Quit:
      Log::Info(Where(step) + "quit");
      if (actions_.quit) actions_.quit();
      break;
  }
}

std::string ScriptPlayer::Where(const ScriptStep& step) const {
  return script_.file + ":" + std::to_string(step.line) + ": ";
}

}  // namespace engine
