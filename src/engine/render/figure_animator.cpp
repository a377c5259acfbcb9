/*
 * Turns controller states and the parameters set by callers into bone rotations. Each Step
 * consumes the queued triggers, advances the state clock, picks a follow-up state where one is
 * due, evaluates its motion, blends that from the pose held when the state was entered, and
 * applies the result on top of the rest pose. Step and Play both go through EnsureReady, so
 * neither depends on Start having run.
 */
#include "engine/render/figure_animator.h"

#include <algorithm>
#include <functional>

#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// Depth first: a child's whole subtree is searched before its next sibling, so among duplicate
// names the first in that order wins. The root itself is not tested.
Transform* FindByName(Transform& root, const std::string& name) {
  for (Transform* child : root.children()) {
    if (child->gameObject().name() == name) return child;
    if (Transform* t = FindByName(*child, name)) return t;
  }
  return nullptr;
}

}  // namespace

void FigureAnimator::Reflect(FieldVisitor& v) {
  v.Field("controller", controller);
  v.Field("speed", speed);
}

void FigureAnimator::Start() { EnsureReady(); }

void FigureAnimator::Update() { Step(Runtime::Current().time().deltaTime() * speed); }

void FigureAnimator::EnsureReady() {
  if (!bound_) Rebind();
  // Comparing names makes a changed controller string take effect on the next Step or Play.
  if (controller_ && loadedController_ == controller) return;
  std::string error;
  controller_ = AnimatorController::Load(controller, &error);
  if (!error.empty()) Log::Error("FigureAnimator on '" + name() + "': " + error);
  loadedController_ = controller;
  // Enter ignores null, so without this reset a controller with no base state would leave state_
  // pointing at a state found in the previous one.
  state_ = nullptr;
  base_ = BaseState();
  Enter(base_);
}

void FigureAnimator::Rebind() {
  for (size_t i = 0; i < size_t(FigurePart::Count); ++i) {
    Transform* t = FindByName(transform(), FigurePartName(FigurePart(i)));
    // Whatever pose the part has now becomes its rest pose, so the model should be standing at
    // rest when this runs. A part that is not found gets an empty bone, which Apply skips.
    bones_[i] = t ? Bone{t, t->localRotation(), t->localPosition()} : Bone{};
  }
  bound_ = true;
}

void FigureAnimator::SetBool(const std::string& name, bool value) { bools_[ToLower(name)] = value; }
bool FigureAnimator::GetBool(const std::string& name) const {
  auto it = bools_.find(ToLower(name));
  return it != bools_.end() && it->second;
}
void FigureAnimator::SetFloat(const std::string& name, float value) { floats_[ToLower(name)] = value; }
float FigureAnimator::GetFloat(const std::string& name) const {
  auto it = floats_.find(ToLower(name));
  return it == floats_.end() ? 0.0f : it->second;
}
void FigureAnimator::SetTrigger(const std::string& name) { triggers_.push_back(name); }
void FigureAnimator::ResetTrigger(const std::string& name) {
  std::erase_if(triggers_, [&](const std::string& t) { return ToLower(t) == ToLower(name); });
}

bool FigureAnimator::Play(const std::string& name) {
  EnsureReady();
  const AnimatorController::State* s = controller_->Find(name);
  if (!s) {
    Log::Warn("FigureAnimator on '" + this->name() + "': no state named '" + name + "'");
    return false;
  }
  Enter(s);
  return true;
}

const AnimatorController::State* FigureAnimator::BaseState() const {
  for (const auto& c : controller_->conditions) {
    // The first condition that holds decides, so their order is their priority. Floats must be
    // strictly above the threshold: with above at 0.5, a value of 0.5 fails and 0.6 holds.
    const bool holds = c.isFloat ? GetFloat(c.parameter) > c.above : GetBool(c.parameter);
    if (holds) return controller_->Find(c.state);
  }
  return controller_->Find(controller_->defaultState);
}

void FigureAnimator::Enter(const AnimatorController::State* s) {
  if (!s) return;
  // Starting from the pose last shown, even one halfway through a blend, keeps an interrupted
  // change from jumping.
  from_ = last_;
  state_ = s;
  stateTime_ = 0;
}

void FigureAnimator::Step(float dt) {
  EnsureReady();
  // Triggers first: the last one set this frame wins; they interrupt anything.
  const AnimatorController::State* triggered = nullptr;
  for (const std::string& t : triggers_) {
    auto it = controller_->triggers.find(ToLower(t));
    if (it == controller_->triggers.end())
      Log::Warn("FigureAnimator on '" + name() + "': trigger '" + t + "' starts no state");
    else
      triggered = controller_->Find(it->second);
  }
  triggers_.clear();
  if (triggered) Enter(triggered);

  stateTime_ += dt;
  if (state_ && !state_->loop && stateTime_ >= state_->duration) {
    // Copied because Enter replaces state_. The event comes after Enter, so a listener that calls
    // Play overrides the base state instead of being overridden by it.
    const std::string ended = state_->name;
    base_ = BaseState();
    Enter(base_);
    animationEnded.Invoke(ended);
  } else if (state_ && state_->loop) {
    // A looping state started by a trigger (a victory pose) holds until the conditions change.
    const AnimatorController::State* base = BaseState();
    // Compared with base_ rather than state_: a triggered state usually differs from the base, and
    // testing against state_ would end it on the next Step.
    if (base != base_) {
      base_ = base;
      if (base && base != state_) Enter(base);
    }
  }
  if (!state_) return;
  const FigurePose target = EvaluateMotion(state_->motion, stateTime_, state_->params);
  // With blendSeconds at 0.2, a state entered 0.05 seconds ago has weight 0.25. Zero shows the
  // target at once and avoids the division.
  const float blend = controller_->blendSeconds > 0 ? std::min(1.0f, stateTime_ / controller_->blendSeconds) : 1.0f;
  last_ = FigurePose::Lerp(from_, target, blend);
  Apply(last_);
}

void FigureAnimator::Apply(const FigurePose& pose) {
  for (size_t i = 0; i < size_t(FigurePart::Count); ++i) {
    Transform* t = bones_[i].transform.get();
    if (!t) continue;
    // Built from the rest rotation each time, so turns do not add up over frames. With rest on the
    // left, the pose turns about the part's own rest axes.
    t->SetLocalRotation(bones_[i].restRotation * EulerDegrees(pose.rotation[i]));
    if (FigurePart(i) == FigurePart::Hips) t->SetLocalPosition(bones_[i].restPosition + pose.hipsOffset);
  }
}

}  // namespace engine
