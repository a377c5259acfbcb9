#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/object.h"
#include "engine/render/animator_controller.h"
#include "engine/render/figure_motion.h"
#include "engine/scene/component.h"

namespace engine {

class Transform;

// Moves the named parts of a figure model (Hips, Body, Head, ArmL, ArmR, LegL, LegR, found
// anywhere below its object) procedurally. Parameters work like an engine animator's: bools and
// floats pick the base state through the controller's conditions, triggers start states (a
// one-shot state plays for its duration, reports its end, then returns to the base state).
// Parameter and state names ignore case; a trigger no transition uses is dropped with a warning.
class FigureAnimator : public Component {
 public:
  void Reflect(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  std::string controller = "models/animators/figure";
  float speed = 1;

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  // Starts a state now, by name.
  bool Play(const std::string& state);

  const std::string& currentState() const { return state_ ? state_->name : empty_; }
  bool IsInState(const std::string& name) const { return state_ && ToLower(state_->name) == ToLower(name); }
  float stateTime() const { return stateTime_; }

  // Advances by dt seconds (Update does this with the scaled frame delta times speed).
  void Step(float dt);
  // Finds the parts again (after the model under the object was replaced).
  void Rebind();

  // A one-shot state played to its end (its name).
  CallbackList<const std::string&> animationEnded;

 private:
  void EnsureReady();
  void Enter(const AnimatorController::State* state);
  const AnimatorController::State* BaseState() const;
  void Apply(const FigurePose& pose);

  std::shared_ptr<const AnimatorController> controller_;
  std::string loadedController_;
  const AnimatorController::State* state_ = nullptr;
  const AnimatorController::State* base_ = nullptr;  // what the conditions chose last
  float stateTime_ = 0;
  FigurePose from_, last_;
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
  std::vector<std::string> triggers_;
  struct Bone {
    Ref<Transform> transform;
    Quaternion restRotation;
    Vector3 restPosition;
  };
  Bone bones_[size_t(FigurePart::Count)];
  bool bound_ = false;
  static inline const std::string empty_;
};

}  // namespace engine
