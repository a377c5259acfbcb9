/*
 * Plays a controller's states on the object and those below it. Each Update advances the current
 * state's clock, fires the events it passed, and then takes one transition or applies the pose for
 * the new time. SetTrigger, SetBool and SetFloat store parameters that Holds tests during a step,
 * while Play enters a state at once. An event's method may call Play itself, which is why state_
 * is compared again after events have fired.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/assets/method_call.h"
#include "engine/platform/log.h"
#include "engine/render/animator_controller.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
void Animator::Reflect(FieldVisitor& v) {
  v.Field("controller", controller);
  v.Field("speed", speed);
  v.Field("unscaledTime", unscaledTime);
}

void Animator::ReflectMethods(MethodTable& m) {
  m.Add("SetTrigger", &Animator::SetTrigger);
  m.Add("ResetTrigger", &Animator::ResetTrigger);
  m.Add("Play", &Animator::Play);
}

void Animator::OnEnable() {
  // Triggers left from before the object was disabled must not fire now; bools and floats keep
  // their values.
  triggers_.clear();
  if (!EnsureLoaded()) return;
  Enter(controller_->defaultState);
}

void Animator::Update() {
  const Time& t = Runtime::Current().time();
  // The state's own speed is multiplied in later by Step: a frame of 0.02 s at speed 2 in a state
  // of speed 0.5 advances 0.02.
  Step((unscaledTime ? t.unscaledDeltaTime() : t.deltaTime()) * speed);
}

bool Animator::EnsureLoaded() {
  if (loaded_ == controller) return controller_ != nullptr;  // a bad file is reported once
  loaded_ = controller;
  controller_.reset();
  // The old index means nothing in another controller; -1 makes the next Step enter the new
  // default state.
  state_ = -1;
  auto loaded = AnimationController::Load(controller);
  if (!loaded) {
    Log::Error("Animator on '" + name() + "': " + loaded.error());
    return false;
  }
  controller_ = *loaded;
  Rebind();
  return true;
}

void Animator::Rebind() {
  bindings_.clear();
  if (!controller_) return;
  for (const AnimationController::State& state : controller_->states) {
    auto& tracks = bindings_.emplace_back();
    for (const AnimationController::Track& track : state.tracks) {
      Transform* at = track.path.empty() ? &transform() : transform().Find(track.path);
      if (!at)
        Log::Warn("Animator on '" + name() + "': state '" + state.name + "' animates '" + track.path +
                  "', which is not below it");
      // A track without a target still gets an entry, because ApplyPose pairs bindings and tracks
      // by index.
      tracks.emplace_back(track, at ? &at->gameObject() : nullptr);
    }
  }
}

void Animator::SetTrigger(const std::string& name) {
  const std::string lower = ToLower(name);
  if (!EnsureLoaded()) return;
  if (!controller_->UsesTrigger(lower)) {
    Log::Warn("Animator on '" + this->name() + "': no transition of '" + controller + "' uses the trigger '" + name + "'");
    return;
  }
  // A trigger stays pending until a transition uses it, ResetTrigger removes it or the animator is
  // enabled again. Setting it twice counts once.
  if (std::find(triggers_.begin(), triggers_.end(), lower) == triggers_.end()) triggers_.push_back(lower);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(triggers_, ToLower(name)); }
void Animator::SetBool(const std::string& name, bool value) { bools_[ToLower(name)] = value; }
bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(ToLower(name));
  return it != bools_.end() && it->second;
}
void Animator::SetFloat(const std::string& name, float value) { floats_[ToLower(name)] = value; }
float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(ToLower(name));
  return it == floats_.end() ? 0 : it->second;
}

bool Animator::Play(const std::string& state) {
  if (!EnsureLoaded()) return false;
  const int index = controller_->Find(state);
  if (index < 0) {
    Log::Warn("Animator on '" + name() + "': '" + controller + "' has no state '" + state + "'");
    return false;
  }
  Enter(index);
  return true;
}

const std::string& Animator::currentState() const {
  // Static, because the method returns a reference that must outlive the call.
  static const std::string none;
  return controller_ && state_ >= 0 ? controller_->states[state_].name : none;
}

bool Animator::IsInState(const std::string& name) const {
  return controller_ && state_ >= 0 && ToLower(controller_->states[state_].name) == ToLower(name);
}

// The pose goes first, so methods called by events at time 0 find the object already in the new
// state's pose. Entering the current state again restarts it.
void Animator::Enter(int state) {
  state_ = state;
  time_ = 0;
  ended_ = false;
  ApplyPose();
  FireEvents(0, 0, true);
}

void Animator::Step(float dt) {
  // Code that adds an animator sets its controller afterwards: it starts at the first step.
  if (!EnsureLoaded()) return;
  if (state_ < 0) Enter(controller_->defaultState);
  const int entered = state_;
  const AnimationController::State& s = controller_->states[state_];
  float from = time_;
  time_ += dt * s.speed;
  // A looping state of zero duration is played as a one-shot, since subtracting zero would never
  // end the loop below.
  if (s.loop && s.duration > 0) {
    // A long step can pass several rounds. With duration 1, going from 0.9 to 2.1 fires (0.9, 1],
    // 0, (0, 1] and 0 again, then (0, 0.1] after the loop. Time 0 is fired separately because the
    // ranges leave out their start.
    while (time_ >= s.duration && state_ == entered) {
      FireEvents(from, s.duration, false);
      time_ -= s.duration;
      from = 0;
      ended_ = true;
      if (state_ == entered) FireEvents(0, 0, true);
    }
    if (state_ == entered) FireEvents(from, time_, false);
  } else if (!ended_) {
    // Clamped so that an overshooting step ends exactly on the last pose.
    time_ = std::min(time_, s.duration);
    FireEvents(from, time_, false);
    if (state_ == entered && time_ >= s.duration) {
      ended_ = true;
      stateEnded.Invoke(s.name);
    }
  } else {
    // The finished state holds its last pose while transitions are still tested on each step.
    time_ = s.duration;
  }
  if (state_ != entered) return;  // an event started another state
  // One transition a step, as conditions that hold in both directions would otherwise flip-flop.
  if (!TakeTransition()) ApplyPose();
}

// Events in (from, to], or [from, to] on entering a state; an event may change the state.
void Animator::FireEvents(float from, float to, bool includeFrom) {
  const int state = state_;
  const auto& events = controller_->states[state].events;
  for (const AnimationController::Event& e : events) {
    if (e.time > to) break;
    // Leaving out the start fires an event once: one at 0.5 fires in the step from 0.4 to 0.5 and
    // is skipped in the step from 0.5 to 0.6.
    if (e.time < from || (e.time == from && !includeFrom)) continue;
    if (auto done = CallMethod(gameObject(), e.component, e.method, e.argument); !done)
      Log::Warn("Animator on '" + name() + "', state '" + controller_->states[state].name + "': " + done.error());
    if (state_ != state || !controller_) return;
  }
}

// The controller's order is the priority: the first transition that holds wins.
bool Animator::TakeTransition() {
  for (const AnimationController::Transition& t : controller_->transitions) {
    // A transition from any state skips its own target, or it would restart that state for as long
    // as its condition held. One that names its source may lead back to it.
    if (t.from != state_ && !(t.from == -1 && t.to != state_)) continue;
    if (!Holds(t)) continue;
    // Removed before Enter, so that an event at time 0 can set the same trigger again without
    // losing it.
    if (!t.trigger.empty()) std::erase(triggers_, t.trigger);
    Enter(t.to);
    return true;
  }
  return false;
}

// All the conditions a transition names must hold together. The float bounds are exclusive, so
// above 0.1 fails at exactly 0.1, and a float that was never set is tested as 0.
bool Animator::Holds(const AnimationController::Transition& t) const {
  if (t.atEnd && !ended_) return false;
  if (!t.trigger.empty() && std::find(triggers_.begin(), triggers_.end(), t.trigger) == triggers_.end()) return false;
  if (!t.boolean.empty() && GetBool(t.boolean) != t.boolValue) return false;
  if (!t.number.empty()) {
    const float value = GetFloat(t.number);
    if (!(value > t.above && value < t.below)) return false;
  }
  return true;
}

void Animator::ApplyPose() const {
  if (state_ < 0) return;
  const auto& state = controller_->states[state_];
  const auto& bindings = bindings_[state_];
  for (size_t i = 0; i < bindings.size(); ++i) bindings[i].Apply(state.tracks[i].Sample(time_));
}

}  // namespace engine
