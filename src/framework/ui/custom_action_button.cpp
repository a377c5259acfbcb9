/*
 * Replaces the base's press handler: the animation starts first, then the sound plays if the audio
 * manager is ready, and the action comes last.
 */
#include "framework/ui/custom_action_button.h"

#include "core/audio_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/tween/tweens.h"

namespace Pelko::UI {

using Pelko::Runtime::AudioManager;

void CustomActionButton::Reflect(engine::FieldVisitor& v) {
  CustomButtonBase::Reflect(v);
  v.Field("action", action.bound);
}

void CustomActionButton::OnButtonPressed() {
  PlayPressAnimation();
  if (AudioManager* audio = AudioManager::Instance(); audio && audio->GetStatus() == AudioManager::Status::ready)
    audio->PlaySFX(kSound);
  if (!delayed) {
    action.Invoke();
    return;
  }
  // The callback tests this Ref because the button may be gone before the delay has passed.
  engine::Ref<CustomActionButton> self(this);
  engine::Tweens::DelayedCall(kDelaySeconds, [self] {
    if (self) self->action.Invoke();
  }).SetTarget(this);
}

}  // namespace Pelko::UI
