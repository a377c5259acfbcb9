/*
 * Chooses the scene's main light, gathers it with the ambient colour into LightingInputs, and
 * shades a surface from those inputs on the CPU. ShadeLit reads nothing global, so equal inputs
 * give equal colours.
 */
#include "engine/render/light.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/scene/find.h"

namespace engine {

void Light::Reflect(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("intensity", intensity);
}

const Light* Light::Main() {
  const Light* best = nullptr;
  // Strictly greater, so the first light found wins a tie; null when none is enabled.
  for (const Light* l : FindObjectsByType<Light>())
    if (l->enabled() && (!best || l->intensity > best->intensity)) best = l;
  return best;
}

LightingInputs LightingInputs::Current() {
  LightingInputs in;
  in.ambient = RenderSettings::ambientLight;
  // Without a light its colour stays black, leaving ambient and emission.
  if (const Light* l = Light::Main()) {
    in.lightDirection = l->transform().forward();
    in.lightColor = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
  }
  return in;
}

// Half-Lambert wrap keeps the unlit side soft instead of flat black, which suits the clean,
// low-poly look.
Color ShadeLit(const Color& albedo, const Color& emission, const Vector3& normal, const LightingInputs& in) {
  const float ndotl = glm::dot(glm::normalize(normal), -glm::normalize(in.lightDirection));
  // Facing the light gives 1, side-on 0.5 (0.25 once squared), facing away 0.
  const float wrap = std::max(0.0f, ndotl * 0.5f + 0.5f);
  const float diffuse = wrap * wrap;
  const auto channel = [&](float a, float l, float amb, float e) { return std::min(1.0f, a * (amb + l * diffuse) + e); };
  return {channel(albedo.r, in.lightColor.r, in.ambient.r, emission.r),
          channel(albedo.g, in.lightColor.g, in.ambient.g, emission.g),
          channel(albedo.b, in.lightColor.b, in.ambient.b, emission.b), albedo.a};
}

}  // namespace engine
