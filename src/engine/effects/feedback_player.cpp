/*
 * Looks a feedback up by name in the loaded table and carries out its effects. PlayFeedback
 * settles what the previous play left over, runs undelayed effects at once and hands the others to
 * delayed calls; both routes end in Run, which finds the target and dispatches on the kind. Tween
 * handles are kept in two lists so that a replay or the player's destruction can end them.
 */
#include "engine/effects/feedback_player.h"

#include <filesystem>

#include "engine/assets/method_table.h"
#include "engine/assets/resources.h"
#include "engine/effects/feedback_effect.h"
#include "engine/effects/feedback_output.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_particle_burst.h"

namespace engine {

void FeedbackPlayer::Reflect(FieldVisitor& v) { v.Field("feedback", feedback); }

void FeedbackPlayer::ReflectMethods(MethodTable& m) {
  m.Add("Play", &FeedbackPlayer::Play);
  m.Add("PlayFeedback", &FeedbackPlayer::PlayFeedback);
}

// Delayed calls capture a raw this, so they must not outlive the player.
void FeedbackPlayer::OnDestroy() {
  for (TweenRef& t : moves_) t.Kill();
  for (TweenRef& t : delayed_) t.Kill();
}

// Both lookups come before anything is stopped, so an unknown name leaves a running feedback
// undisturbed.
void FeedbackPlayer::PlayFeedback(const std::string& name) {
  auto table = Resources::Load<FeedbackTable>("Feedbacks");
  if (!table) return;  // logged by the loader
  auto it = (*table)->feedbacks.find(name);
  if (it == (*table)->feedbacks.end()) {
    Log::Error("FeedbackPlayer on '" + gameObject().name() + "': " + Resources::SourceName("Feedbacks") +
               " has no feedback \"" + name + "\"");
    return;
  }
  // This has to precede the loop below, which refills both lists with the new play's tweens.
  for (TweenRef& t : moves_) t.Complete();
  for (TweenRef& t : delayed_) t.Kill();
  moves_.clear();
  delayed_.clear();
  // The table outlives the calls: effects are copied into delayed ones.
  for (const FeedbackEffect& effect : it->second) {
    // With delays of 0, 0.2 and 0, the first and third effects run inside this call and the second
    // 0.2 seconds later.
    if (effect.delay <= 0) {
      Run(effect);
      continue;
    }
    delayed_.push_back(Tweens::DelayedCall(effect.delay, [this, effect] { Run(effect); }).SetTarget(this));
  }
}

Tween FeedbackPlayer::Move(const FeedbackEffect& e, Transform& t) {
  using Kind = FeedbackEffect::Kind;
  using Property = FeedbackEffect::Property;
  if (e.kind == Kind::Punch) {
    if (e.property == Property::Position) return Tweens::PunchPosition(t, e.strength, e.duration, e.vibrato, e.elasticity);
    if (e.property == Property::Rotation) return Tweens::PunchRotation(t, e.strength, e.duration, e.vibrato, e.elasticity);
    return Tweens::PunchScale(t, e.strength, e.duration, e.vibrato, e.elasticity);
  }
  // Run calls this for punches and shakes alone, so what is left here is a shake. Shakes take
  // duration before strength, the reverse of punches.
  if (e.property == Property::Position) return Tweens::ShakePosition(t, e.duration, e.strength, e.vibrato, e.randomness);
  if (e.property == Property::Rotation) return Tweens::ShakeRotation(t, e.duration, e.strength, e.vibrato, e.randomness);
  return Tweens::ShakeScale(t, e.duration, e.strength, e.vibrato, e.randomness);
}

void FeedbackPlayer::Run(const FeedbackEffect& effect) {
  using Kind = FeedbackEffect::Kind;
  // Resolved when the effect runs, not when it is queued, so a delayed effect sees the hierarchy
  // as it is by then.
  Transform* found = effect.target.empty() ? &transform() : transform().Find(effect.target);
  if (!found) {
    Log::Error("FeedbackPlayer on '" + gameObject().name() + "': no object at \"" + effect.target + "\"");
    return;
  }
  GameObject& target = found->gameObject();
  switch (effect.kind) {
    case Kind::Sound: FeedbackOutput::Current().PlaySound(effect.sound, target); return;
    case Kind::Haptic: FeedbackOutput::Current().PlayHaptic(effect.preset); return;
    case Kind::Punch:
    case Kind::Shake: moves_.push_back(Move(effect, *found)); return;
    case Kind::Particles:
      // With both components on the target, the ParticleSystem alone plays.
      if (auto* particles = target.GetComponent<ParticleSystem>())
        particles->Play();
      else if (auto* burst = target.GetComponent<UIParticleBurst>())
        burst->Play();
      else
        Log::Error("FeedbackPlayer on '" + gameObject().name() + "': no particles on '" + target.name() + "'");
      return;
  }
}

}  // namespace engine
