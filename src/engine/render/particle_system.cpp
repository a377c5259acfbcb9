/*
 * Simulates particles on the CPU and turns them into one mesh of quads per system. Update passes
 * the frame's delta to Simulate, which ages and moves the living particles, removes the dead, then
 * walks the system's clock and hands each stretch of time to EmitDuring. That works out how many
 * particles the rate and the bursts owe, and Emit spawns them up to the cap. Collect later
 * rebuilds the mesh from the particle list for the view it is given. Play, Stop and Pause just
 * change the state that Simulate acts on, though Stop can also empty the list.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/assets/field_visitor.h"
#include "engine/render/generated_textures.h"
#include "engine/render/ribbon.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kDegToRad = 3.14159265f / 180;

Color Lerp(const Color& a, const Color& b, float f) { return Color::Lerp(a, b, f); }
float Lerp(float a, float b, float f) { return a + (b - a) * f; }

// Piecewise-linear curve through keys sorted by time.
template <class Key, class Value, class Get>
Value Evaluate(const std::vector<Key>& keys, float t, Value fallback, Get get) {
  // Outside the keys the nearest end value holds. With keys (0, 1) and (0.5, 3), t = 0.25 is
  // halfway and gives 2. Two keys at the same time make a hard step.
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
      return Lerp(get(keys[i - 1]), get(keys[i]), f);
    }
  return get(keys.back());
}
nlohmann::json ToJson(const std::vector<ParticleBurst>& bursts) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& b : bursts) j.push_back({{"time", b.time}, {"count", b.count}, {"cycles", b.cycles}, {"interval", b.interval}});
  return j;
}
// The fallback values repeat the defaults of ParticleBurst and should be kept in step with them.
std::vector<ParticleBurst> BurstsFrom(const nlohmann::json& j) {
  std::vector<ParticleBurst> out;
  if (!j.is_array()) return out;
  for (const auto& e : j)
    out.push_back({e.value("time", 0.0f), e.value("count", 10), e.value("cycles", 1), e.value("interval", 0.01f)});
  return out;
}
nlohmann::json ToJson(const std::vector<ColorKey>& keys) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& k : keys) j.push_back({k.time, k.color.r, k.color.g, k.color.b, k.color.a});
  return j;
}
std::vector<ColorKey> ColorKeysFrom(const nlohmann::json& j) {
  std::vector<ColorKey> out;
  if (!j.is_array()) return out;
  // Entries of the wrong length are dropped, and nothing is sorted: Evaluate relies on the keys
  // being stored in time order.
  for (const auto& e : j)
    if (e.is_array() && e.size() == 5) out.push_back({e[0], {e[1], e[2], e[3], e[4]}});
  return out;
}
nlohmann::json ToJson(const std::vector<FloatKey>& keys) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& k : keys) j.push_back({k.time, k.value});
  return j;
}
std::vector<FloatKey> FloatKeysFrom(const nlohmann::json& j) {
  std::vector<FloatKey> out;
  if (!j.is_array()) return out;
  for (const auto& e : j)
    if (e.is_array() && e.size() == 2) out.push_back({e[0], e[1]});
  return out;
}

// Lists of records pass through reflection as JSON.
template <class T, class From>
void ReflectAsJson(FieldVisitor& v, const char* name, std::vector<T>& list, From from) {
  // The visitor may read or replace j, and the list is rebuilt from it either way, so whatever
  // ToJson leaves out of a record is lost on each visit.
  nlohmann::json j = ToJson(list);
  v.Field(name, j);
  list = from(j);
}

}  // namespace

void ParticleSystem::ReflectMethods(MethodTable& m) {
  // Wrapped in lambdas because a method pointer carries no default arguments; called this way,
  // Play and Stop include the children.
  m.AddAction<ParticleSystem>("Play", [](ParticleSystem& p) { p.Play(); });
  m.AddAction<ParticleSystem>("Stop", [](ParticleSystem& p) { p.Stop(); });
  m.Add("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Reflect(FieldVisitor& v) {
  RendererComponent::Reflect(v);
  v.Field("duration", duration);
  v.Field("looping", looping);
  v.Field("playOnAwake", playOnAwake);
  v.Field("startDelay", startDelay);
  v.Field("startLifetime", startLifetime);
  v.Field("startSpeed", startSpeed);
  v.Field("startSize", startSize);
  v.Field("startColor", startColor);
  v.Field("gravityModifier", gravityModifier);
  v.Field("simulationSpace", simulationSpace);
  v.Field("maxParticles", maxParticles);
  v.Field("randomSeed", randomSeed);
  v.Field("emissionEnabled", emissionEnabled);
  v.Field("rateOverTime", rateOverTime);
  ReflectAsJson(v, "bursts", bursts, BurstsFrom);
  v.Field("shape", shape);
  v.Field("shapeRadius", shapeRadius);
  v.Field("shapeAngle", shapeAngle);
  v.Field("shapeBoxSize", shapeBoxSize);
  ReflectAsJson(v, "colorOverLifetime", colorOverLifetime, ColorKeysFrom);
  ReflectAsJson(v, "sizeOverLifetime", sizeOverLifetime, FloatKeysFrom);
}

MaterialPtr ParticleSystem::DefaultMaterial() const {
  auto m = std::make_shared<Material>("Particle");
  m->lit = false;
  m->blendMode = BlendMode::Transparent;
  m->SetMainTexture(GeneratedTextures::SoftDot());
  return m;
}

void ParticleSystem::Start() {
  started_ = true;
  // A Play or Stop made by code before Start wins over playOnAwake.
  if (playOnAwake && !controlled_) Play(false);
}

void ParticleSystem::OnEnable() {
  Drawable::OnEnable();
  // Before Start has run this does nothing and leaves the first play to Start; later enables play
  // again from here, because OnDisable stopped and cleared the system.
  if (started_ && playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  Drawable::OnDisable();
  Stop(false, StopBehavior::StopEmittingAndClear);
}

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    ps.controlled_ = true;
    // A system past its duration stays Playing until its last particle dies, and Play has no
    // effect until then; Stop it first to restart at once.
    if (ps.state_ == State::Playing) return;
    // Only a stopped system gets a fresh clock and delay; a paused one resumes where it was.
    // Particles still alive are kept in both cases.
    if (ps.state_ == State::Stopped) {
      ps.time_ = 0;
      ps.rateCarry_ = 0;
      ps.finished_ = false;
      ps.delayLeft_ = ps.startDelay;
    }
    ps.state_ = State::Playing;
  });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
    ps.controlled_ = true;
    // By default the living particles stay and Update keeps moving them until they die. Stopping a
    // paused system sets its frozen particles moving again.
    ps.state_ = State::Stopped;
    if (behavior == StopBehavior::StopEmittingAndClear) ps.particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    if (ps.state_ == State::Playing) ps.state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Update() {
  if (state_ == State::Paused || (state_ == State::Stopped && particles_.empty())) return;
  Simulate(Runtime::Current().time().deltaTime());
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0 || state_ == State::Paused) return;
  const Vector3 gravityWorld(0, -kGravity * gravityModifier, 0);
  // Local particles are stored in the object's axes, so the world's downward pull is turned into
  // them; otherwise a tilted object would make its particles fall sideways.
  const Vector3 gravity = simulationSpace == SimulationSpace::World ? gravityWorld
                                                                     : transform().InverseTransformDirection(gravityWorld);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (state_ != State::Playing || finished_) {
    // Emission is over, but the system counts as playing until the last particle is gone.
    if (state_ == State::Playing && particles_.empty()) state_ = State::Stopped;
    return;
  }
  float step = dt;
  // Time left over after the delay is still used: with 0.5 s of delay and steps of 0.2, the third
  // step waits 0.1 and emits for 0.1.
  if (delayLeft_ > 0) {
    const float wait = std::min(delayLeft_, step);
    delayLeft_ -= wait;
    step -= wait;
  }
  // Walk the step through cycle ends so bursts of a new cycle fire in the same frame.
  while (step > 0 && !finished_) {
    // With duration 5, time_ 4.9 and a step of 0.3, the first pass emits over 4.9 to 5 and the
    // second over 0 to 0.2.
    const float left = duration - time_;
    if (step < left) {
      EmitDuring(time_, time_ + step);
      time_ += step;
      break;
    }
    EmitDuring(time_, duration);
    step -= left;
    // A duration of 0 must not loop: left would be 0, step would never shrink and the loop would
    // not end.
    if (looping && duration > 0)
      time_ = 0;
    else
      finished_ = true;
  }
  if (finished_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::EmitDuring(float from, float to) {
  if (!emissionEnabled) return;
  // The fraction is carried between calls, or a low rate would never emit: 10 per second at 0.016
  // s adds 0.16 a call, so the seventh reaches 1.12, emits one and keeps 0.12. While emission is
  // off nothing builds up.
  rateCarry_ += rateOverTime * (to - from);
  const int n = int(rateCarry_);
  rateCarry_ -= float(n);
  Emit(n);
  for (const ParticleBurst& b : bursts)
    for (int c = 0; c < std::max(1, b.cycles); ++c) {
      const float at = b.time + c * b.interval;
      // The start counts and the end does not, so a burst on the border of two steps fires once.
      // One timed at or after duration never fires.
      if (at >= from && at < to) Emit(b.count);
    }
}

void ParticleSystem::Emit(int count) {
  // Seeding waits for the first emission, so randomSeed can be set until then; later changes have
  // no effect, and a restart continues the sequence.
  if (!seeded_) {
    // The + 1 gives seed 0 a state of 1; xorshift can never leave a state of 0.
    rng_ = uint32_t(randomSeed) * 2654435761u + 1;
    seeded_ = true;
  }
  // Particles over the cap are dropped, not postponed.
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) Spawn();
}

float ParticleSystem::Random01() {
  // xorshift32: the same sequence on every platform.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
  return float(rng_ >> 8) / float(1u << 24);
}

// Each Random01 call advances the shared sequence, so adding, removing or reordering draws changes
// the later particles of a given seed.
void ParticleSystem::Spawn() {
  Vector3 offset(0), direction(0, 1, 0);
  const auto randomDirection = [&] {
    // A uniform height with a uniform angle covers the sphere evenly. The max keeps rounding from
    // putting a negative number under the root.
    const float z = Random01() * 2 - 1, a = Random01() * 6.2831853f, r = std::sqrt(std::max(0.0f, 1 - z * z));
    return Vector3(r * std::cos(a), z, r * std::sin(a));
  };
  switch (shape) {
    case Shape::Point:
      direction = randomDirection();
      break;
    case Shape::Sphere:
      direction = randomDirection();
      // The cube root spreads particles evenly through the volume: a draw of 0.125 lands at half
      // the radius, which encloses an eighth of the ball.
      offset = direction * shapeRadius * std::cbrt(Random01());
      break;
    case Shape::Hemisphere:
      direction = randomDirection();
      direction.y = std::abs(direction.y);
      offset = direction * shapeRadius * std::cbrt(Random01());
      break;
    case Shape::Cone: {
      // The square root does the same for a disc: a draw of 0.25 lands at half the radius, which
      // encloses a quarter of the area.
      const float a = Random01() * 6.2831853f, r = std::sqrt(Random01());
      const Vector3 radial(std::cos(a) * r, 0, std::sin(a) * r);
      offset = radial * shapeRadius;
      // The tilt grows from the axis outwards: at 25 degrees a particle on the rim leaves at 25,
      // one at half the radius at about 13.
      direction = glm::normalize(Vector3(0, 1, 0) + radial * std::tan(shapeAngle * kDegToRad));
      break;
    }
    case Shape::Box:
      offset = (Vector3(Random01(), Random01(), Random01()) - 0.5f) * shapeBoxSize;
      direction = randomDirection();
      break;
  }
  Particle p;
  // The floor keeps the lifetime above zero, as Collect divides by it.
  p.lifetime = std::max(1e-3f, Range(startLifetime));
  p.size = Range(startSize);
  p.color = startColor;
  const float speed = Range(startSpeed);
  // World particles are placed once, at birth, and stay behind when the object moves; local ones
  // follow it, because Collect applies the current matrix.
  if (simulationSpace == SimulationSpace::World) {
    p.position = transform().TransformPoint(offset);
    p.velocity = transform().TransformDirection(direction) * speed;
  } else {
    p.position = offset;
    p.velocity = direction * speed;
  }
  particles_.push_back(p);
}

Color ParticleSystem::ColorAt(float f) const {
  return Evaluate(colorOverLifetime, f, Color::White(), [](const ColorKey& k) { return k.color; });
}

float ParticleSystem::SizeAt(float f) const {
  return Evaluate(sizeOverLifetime, f, 1.0f, [](const FloatKey& k) { return k.value; });
}

void ParticleSystem::Collect(const RenderView& view, DrawList& out) {
  if (particles_.empty()) return;
  Mesh& m = *quads_;
  // The mesh is reused and the draw item points at it without owning it, so each call replaces the
  // geometry of the one before.
  ResetDynamicMesh(m);
  const bool local = simulationSpace == SimulationSpace::Local;
  const Matrix4x4& toWorld = transform().localToWorldMatrix();
  const Vector3 facing = -view.forward;
  for (const Particle& p : particles_) {
    const float life = p.age / p.lifetime;
    const Vector3 centre = local ? Vector3(toWorld * Vector4(p.position, 1)) : p.position;
    const float half = p.size * SizeAt(life) * 0.5f;
    const Color tint = ColorAt(life);
    const Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
    const uint32_t base = uint32_t(m.positions.size());
    const Vector3 r = view.right * half, u = view.up * half;
    const Vector3 corners[4] = {centre - r - u, centre + r - u, centre + r + u, centre - r + u};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
      m.positions.push_back(corners[i]);
      m.normals.push_back(facing);
      m.uvs.push_back(uvs[i]);
      m.colors.push_back(c);
    }
    // Two triangles per quad, offset by the vertices already there: the third particle has base 8
    // and uses 8, 9, 10 and 8, 10, 11.
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  m.RecalculateBounds();
  DrawItem item;
  item.mesh = &m;
  item.submesh = {0, uint32_t(m.indices.size())};
  item.material = MaterialFor(0);
  item.pass = DrawPass::Effects;
  // One depth, taken at the object's origin, stands for the whole system; the quads inside keep
  // their order of birth.
  item.viewDepth = glm::dot(transform().position() - view.position, view.forward);
  out.Add(item);
}

Bounds ParticleSystem::bounds() const {
  // Starts from the object's own position, so a system without particles still has a place.
  Bounds b{transform().position(), {}};
  const bool local = simulationSpace == SimulationSpace::Local;
  for (const Particle& p : particles_) b.Encapsulate(local ? transform().TransformPoint(p.position) : p.position);
  return b;
}

}  // namespace engine
