#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_controller.h"
#include "engine/animation/track_binding.h"
#include "engine/assets/method_table.h"
#include "engine/core/callback_list.h"
#include "engine/scene/component.h"

namespace engine {

// Plays the keyframed states of an AnimationController on its object and the objects below it:
// transforms, material colours and floats, active flags, UI alpha and fill. Triggers, bools and
// floats move it between states along the controller's transitions; a state's events call methods
// of components on the animator's object (see MethodTable) when its time passes theirs. Every
// enable starts over from the default state at time 0, so a re-shown object replays its
// animation; parameters other than triggers keep their values.
class Animator : public Component {
 public:
  void Reflect(FieldVisitor& v) override;
  static void ReflectMethods(MethodTable& m);
  void OnEnable() override;
  void Update() override;

  std::string controller;  // resource path, e.g. "animators/chest"
  float speed = 1;
  bool unscaledTime = false;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  // Starts a state now, by name; false (and a warning) when there is none.
  bool Play(const std::string& state);

  const std::string& currentState() const;
  bool IsInState(const std::string& name) const;
  float stateTime() const { return time_; }

  // Advances by dt seconds (Update does this with the frame's delta times speed).
  void Step(float dt);
  // Finds the tracks' objects again (after objects below were replaced).
  void Rebind();

  // A state that does not loop played to its end (its name), before any transition out of it.
  CallbackList<const std::string&> stateEnded;

 private:
  bool EnsureLoaded();
  void Enter(int state);
  void FireEvents(float from, float to, bool includeFrom);
  bool TakeTransition();
  bool Holds(const AnimationController::Transition& t) const;
  void ApplyPose() const;

  std::shared_ptr<const AnimationController> controller_;
  std::string loaded_;
  int state_ = -1;
  float time_ = 0;
  bool ended_ = false;  // played to its end (a loop: at least once round)
  std::vector<std::vector<TrackBinding>> bindings_;  // per state, per track
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
  std::vector<std::string> triggers_;
};

}  // namespace engine
