/*
 * Start plays the state and listens for its end; each end starts a countdown that Update runs down
 * before playing the state again.
 */
#include "showcase/figure_demo.h"

#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace showcase {

void FigureDemo::Reflect(engine::FieldVisitor& v) {
  v.Field("state", state);
  v.Field("pause", pause);
}

void FigureDemo::Start() {
  auto* animator = GetComponentInChildren<engine::FigureAnimator>();
  if (!animator) {
    engine::Log::Warn("FigureDemo on '" + name() + "': no FigureAnimator to play '" + state + "'");
    return;
  }
  animator_ = animator;
  // A pause of 0 replays at the next Update that sees time pass; a negative one reads as "not
  // waiting", so nothing is replayed.
  animator->animationEnded.Add(*this, [this](const std::string&) { replayIn_ = pause; });
  animator->Play(state);
}

void FigureDemo::Update() {
  if (replayIn_ < 0) return;
  replayIn_ -= engine::Runtime::Current().time().deltaTime();
  // Dropping below zero both triggers the replay and ends the waiting, so Play runs once per
  // countdown.
  if (replayIn_ >= 0) return;
  if (engine::FigureAnimator* animator = animator_.get()) animator->Play(state);
}

}  // namespace showcase
