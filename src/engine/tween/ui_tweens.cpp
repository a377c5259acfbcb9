/*
 * Each shortcut passes To the widget's address and a getter and setter that capture the widget by
 * reference, so those lambdas are valid only while the widget lives.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine::Tweens {

Tween Fill(Image& image, float to, float duration) {
  return To(&image, [&image] { return image.fillAmount; }, [&image](float v) { image.fillAmount = v; }, to, duration);
}

Tween ColorTo(Graphic& graphic, const Color& to, float duration) {
  return To(&graphic, [&graphic] { return graphic.color; }, [&graphic](const Color& c) { graphic.color = c; }, to,
            duration);
}

Tween Fade(Graphic& graphic, float alpha, float duration) {
  // ColorTo stores all four channels at each set, so running it with this on one graphic makes
  // both write alpha.
  return To(&graphic, [&graphic] { return graphic.color.a; }, [&graphic](float a) { graphic.color.a = a; }, alpha,
            duration);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
  return To(&group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha, duration);
}

}  // namespace engine::Tweens
