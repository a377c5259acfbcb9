#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/method_table.h"
#include "engine/math/types.h"
#include "engine/render/drawable.h"
#include "engine/render/mesh.h"

namespace engine {

struct ParticleBurst {
  float time = 0;  // seconds into each cycle of the system
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;  // between the cycles of one burst
};

struct ColorKey {
  float time = 0;  // 0 at birth, 1 at death
  Color color;
};
struct FloatKey {
  float time = 0;
  float value = 1;
};

// CPU particles drawn as camera-facing quads. Simulated in Update with the frame's scaled delta
// (or by Simulate), so it runs the same headless. Ranges are (min, max), drawn uniformly from a
// per-system seeded generator, so runs repeat exactly.
class ParticleSystem : public RendererComponent {
 public:
  enum class SimulationSpace { Local, World };
  enum class Shape { Point, Sphere, Hemisphere, Cone, Box };
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };
  struct Particle {
    Vector3 position, velocity;  // in the simulation space
    float age = 0, lifetime = 1, size = 1;
    Color color;
  };

  void Reflect(FieldVisitor& v) override;
  static void ReflectMethods(MethodTable& m);
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Collect(const RenderView& view, DrawList& out) override;
  Bounds bounds() const override;

  // Main.
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0;
  Vector2 startLifetime{5, 5};
  Vector2 startSpeed{5, 5};
  Vector2 startSize{1, 1};
  Color startColor = Color::White();
  float gravityModifier = 0;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  int randomSeed = 1;
  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  // Shape: emits from the object's origin outwards along its +y (cone, hemisphere) or in all
  // directions (sphere, point, box).
  Shape shape = Shape::Cone;
  float shapeRadius = 1;
  float shapeAngle = 25;  // cone half-angle, degrees
  Vector3 shapeBoxSize{1, 1, 1};
  // Over lifetime: multiplies the start colour and size; empty lists leave them alone.
  std::vector<ColorKey> colorOverLifetime;
  std::vector<FloatKey> sizeOverLifetime;

  // Children's systems follow when withChildren is set.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Emit(int count);
  // Advances by dt seconds (Update does this every frame while playing or particles live).
  void Simulate(float dt);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  // Playing and still inside its duration (or looping) with emission on.
  bool isEmitting() const { return isPlaying() && !finished_ && emissionEnabled; }
  bool IsAlive() const { return isPlaying() || !particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }

  // Colour and size factors at a fraction of life.
  Color ColorAt(float lifeFraction) const;
  float SizeAt(float lifeFraction) const;

 protected:
  MaterialPtr DefaultMaterial() const override;

 private:
  enum class State { Stopped, Playing, Paused };
  template <class Fn> void ForSelfAndChildren(bool withChildren, Fn&& fn);
  void EmitDuring(float from, float to);
  void Spawn();
  float Random01();
  float Range(const Vector2& r) { return r.x + (r.y - r.x) * Random01(); }

  State state_ = State::Stopped;
  bool finished_ = false;     // a non-looping system has passed its duration
  float delayLeft_ = 0;
  float time_ = 0;            // within the current cycle
  float rateCarry_ = 0;       // fractional particles owed by the rate
  uint32_t rng_ = 1;
  bool seeded_ = false;
  bool started_ = false;
  bool controlled_ = false;  // played or stopped by code before Start: no automatic play
  std::vector<Particle> particles_;
  std::shared_ptr<Mesh> quads_ = std::make_shared<Mesh>();
};

}  // namespace engine
