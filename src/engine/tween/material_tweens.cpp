/*
 * Tweens a material's colours by handing To a getter, a setter and the material itself as target.
 */
#include "engine/tween/material_tweens.h"

#include "engine/render/material.h"
#include "engine/tween/tweens.h"

namespace engine::Tweens {

Tween ColorTo(Material& material, const Color& to, float duration) { return ColorTo(material, "_Color", to, duration); }

Tween ColorTo(Material& material, const std::string& property, const Color& to, float duration) {
  // The lambdas outlive this call, so they hold their own copy of property.
  return To(
      &material, [&material, property] { return material.GetColor(property); },
      [&material, property](const Color& c) { material.SetColor(property, c); }, to, duration);
}

Tween Fade(Material& material, float alpha, float duration) {
  return To(
      &material, [&material] { return material.color().a; },
      [&material](float a) {
        // Rereading the colour at each step preserves red, green and blue changes made meanwhile.
        Color c = material.color();
        c.a = a;
        material.SetColor(c);
      },
      alpha, duration);
}

}  // namespace engine::Tweens
