/*
 * Draws a burst whose particles are computed from the time since Play rather than stepped. Play
 * draws a velocity, lifetime and size for each particle and notes the start; Populate evaluates
 * them at the current time. Changed asks for rebuilds while particles remain and the clock has
 * moved since the last build.
 */
#include "engine/ui/ui_particle_burst.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/assets/field_visitor.h"
#include "engine/runtime.h"
#include "engine/ui/sprite.h"

namespace engine {

void UIParticleBurst::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v.Field("sprite", sprite);
  v.Field("count", count);
  v.Field("lifetime", lifetime);
  v.Field("speed", speed);
  v.Field("direction", direction);
  v.Field("spread", spread);
  v.Field("gravity", gravity);
  v.Field("size", size);
  v.Field("endColor", endColor);
  v.Field("playOnEnable", playOnEnable);
  v.Field("unscaledTime", unscaledTime);
  v.Field("seed", seed);
}

void UIParticleBurst::ReflectMethods(MethodTable& m) {
  m.Add("Play", &UIParticleBurst::Play);
  m.Add("Stop", &UIParticleBurst::Stop);
}

void UIParticleBurst::OnEnable() {
  Graphic::OnEnable();
  if (playOnEnable) Play();
}

double UIParticleBurst::Now() const {
  // Start and build times both come from this choice, so flipping unscaledTime during a burst
  // would mix two clocks.
  const Time& t = Runtime::Current().time();
  return unscaledTime ? t.unscaledTime() : t.time();
}

void UIParticleBurst::Play() {
  // Each burst of one emitter differs, and the same seed replays the same bursts.
  std::minstd_rand random(static_cast<uint32_t>(seed) * 7919u + ++bursts_);
  // The distribution needs its lower bound first, so a range written as (600, 300) works like
  // (300, 600).
  const auto range = [&](Vector2 r) { return std::uniform_real_distribution<float>(std::min(r.x, r.y), std::max(r.x, r.y))(random); };
  particles_.clear();
  for (int i = 0; i < count; ++i) {
    // Direction 90 with spread 360 gives angles from -90 to 270 degrees.
    const float angle = glm::radians(direction + range({-spread / 2, spread / 2}));
    // Braces evaluate left to right, which keeps the random draws in a fixed order for replays.
    // The lifetime floor prevents a division by zero in Populate.
    particles_.push_back({Vector2(std::cos(angle), std::sin(angle)) * range(speed), std::max(range(lifetime), 1e-3f),
                          range(size)});
  }
  startedAt_ = Now();
  SetVerticesDirty();
}

void UIParticleBurst::Stop() {
  particles_.clear();
  // Changed is false once the list is empty, so the drawn particles need this to disappear.
  SetVerticesDirty();
}

bool UIParticleBurst::isPlaying() const {
  if (particles_.empty()) return false;
  const float age = static_cast<float>(Now() - startedAt_);
  return std::any_of(particles_.begin(), particles_.end(), [age](const Particle& p) { return age < p.lifetime; });
}

const Texture* UIParticleBurst::mainTexture() const {
  const Sprite* s = lookup_.Get(sprite);
  return s ? s->texture : nullptr;
}

bool UIParticleBurst::Changed() const { return !particles_.empty() && Now() != builtAt_; }

void UIParticleBurst::Populate(UIMesh& mesh, const Rect& rect, float) {
  builtAt_ = Now();
  // Subtracted as doubles first, so a long-running clock does not cost precision.
  const float age = static_cast<float>(builtAt_ - startedAt_);
  const Vector2 origin(rect.x + rect.width / 2, rect.y + rect.height / 2);
  for (const Particle& p : particles_) {
    if (age >= p.lifetime) continue;
    const float life = age / p.lifetime;
    // With gravity -900, a particle has dropped 112.5 units after half a second.
    const Vector2 at = origin + p.velocity * age + Vector2(0, 0.5f * gravity * age * age);
    const Color c = Color::Lerp(color, endColor, life);
    const Vector2 half(p.size / 2);
    mesh.AddQuad(at - half, at + half, {0, 0}, {1, 1}, c);
  }
  // Emptying the list when the last particle has died makes Changed false, which ends the
  // rebuilds.
  if (!isPlaying()) particles_.clear();
}

}  // namespace engine
