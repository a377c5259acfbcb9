/*
 * Ties a slider to another object's Spin once, at the start: the slider first takes on the Spin's
 * rate, then each change of the slider is written back to it.
 */
#include "showcase/spin_slider.h"

#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "engine/ui/slider.h"
#include "showcase/spin.h"

namespace showcase {

void SpinSlider::Reflect(engine::FieldVisitor& v) { v.Field("target", target); }

void SpinSlider::Start() {
  auto* slider = GetComponent<engine::Slider>();
  engine::GameObject* found = engine::FindGameObject(target);
  Spin* spin = found ? found->GetComponent<Spin>() : nullptr;
  if (!slider || !spin) {
    engine::Log::Warn("SpinSlider on '" + name() + "': needs a Slider here and a Spin on '" + target + "'");
    return;
  }
  // Set silently and before the listener is added, so showing the current rate doesn't count as a
  // change.
  slider->SetValueWithoutNotify(spin->degreesPerSecond);
  // The listener can outlive the Spin, so it keeps a Ref and checks it on each call.
  engine::Ref<Spin> ref(spin);
  slider->onValueChanged.AddPersistentListener(*this, [ref](float v) {
    if (Spin* s = ref.get()) s->degreesPerSecond = v;
  });
}

}  // namespace showcase
