/*
 * Routes the engine button's clicks to the virtual OnButtonPressed while the component is enabled,
 * and gives derived buttons a shared press animation.
 */
#include "framework/ui/custom_button_base.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace Pelko::UI {

void CustomButtonBase::Reflect(engine::FieldVisitor& v) { v.Field("delayed", delayed); }

void CustomButtonBase::OnEnable() {
  button = GetComponent<engine::Button>();
  if (button) button->onClick.AddListener([this] { OnButtonPressed(); });
}

void CustomButtonBase::OnDisable() {
  // Without this, each disable and enable would leave one more listener, and a click would run
  // OnButtonPressed twice.
  if (button) button->onClick.RemoveAllListeners();
}

void CustomButtonBase::OnButtonPressed() { PlayPressAnimation(); }

void CustomButtonBase::PlayPressAnimation() {
  // Blocks further clicks until the sequence's last callback, so a click cannot read a half-scaled
  // value as rest.
  if (button) button->interactable = false;
  engine::Transform& t = transform();
  const float rest = t.localScale().x;
  engine::Ref<engine::Button> pressed = button;
  engine::Tweens::Sequence()
      .Append(engine::Tweens::Scale(t, rest * kPressScale, kPressUpSeconds).SetEase(engine::Ease::Linear))
      .Append(engine::Tweens::Scale(t, rest, kPressDownSeconds).SetEase(engine::Ease::Linear))
      .AppendCallback([pressed] {
        if (pressed) pressed->interactable = true;
      })
      .SetTarget(&t);
}

}  // namespace Pelko::UI
