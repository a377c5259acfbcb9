/*
 * Starts an endless back-and-forth tween for each property that is asked for and whose component
 * is present, all with the same duration and ease. The choice is made once, in Start, so switching
 * a property on later starts nothing.
 */
#include "showcase/tween_loop.h"

#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/render/drawable.h"
#include "engine/render/mesh_effects.h"
#include "engine/scene/game_object.h"
#include "engine/tween/material_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace showcase {

void TweenLoop::Reflect(engine::FieldVisitor& v) {
  v.Field("duration", duration);
  v.Field("ease", ease);
  v.Field("fill", fill);
  v.Field("alpha", alpha);
  v.Field("recolor", recolor);
  v.Field("color", color);
  v.Field("glow", glow);
  v.Field("emission", emission);
  v.Field("bulge", bulge);
}

void TweenLoop::Start() {
  const std::optional<engine::Ease> curve = engine::ParseEase(ease);
  if (!curve) engine::Log::Warn("TweenLoop on '" + name() + "': no ease named '" + ease + "', using InOutSine");
  // Minus one repeats without end, and Yoyo plays every second pass backwards, so a full swing
  // takes twice the duration: 2 s at the default of 1.
  auto loop = [&](engine::Tween t) {
    t.SetEase(curve.value_or(engine::Ease::InOutSine)).SetLoops(-1, engine::LoopType::Yoyo);
  };
  auto* graphic = GetComponent<engine::Graphic>();
  // Zero counts as asked for: the image then swings between its starting fill and empty.
  if (auto* image = GetComponent<engine::Image>(); image && fill >= 0) loop(engine::Tweens::Fill(*image, fill, duration));
  if (alpha >= 0) {
    // Only one of the two is faded: where the object has both, the group carries the fade and the
    // graphic's own alpha is left alone.
    if (auto* group = GetComponent<engine::CanvasGroup>())
      loop(engine::Tweens::Fade(*group, alpha, duration));
    else if (graphic)
      loop(engine::Tweens::Fade(*graphic, alpha, duration));
  }
  if (graphic && recolor) loop(engine::Tweens::ColorTo(*graphic, color, duration));
  if (auto* renderer = GetComponent<engine::RendererComponent>(); renderer && glow)
    loop(engine::Tweens::ColorTo(*renderer->material(), "_EmissionColor", emission, duration));
  // The factor is tweened through a getter and a setter, so the swing starts from the value the
  // effect has.
  if (auto* effect = GetComponent<engine::MeshBulge>(); effect && bulge >= 0)
    loop(engine::Tweens::To(effect, [effect] { return effect->factor; }, [effect](float f) { effect->factor = f; },
                            bulge, duration));
}

}  // namespace showcase
