#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/method_table.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

// A burst of small pictures flying out of the centre of its rect on a canvas (a reward popping,
// coins bursting from a button), then falling and fading. Each Play() starts a new burst; the
// motion follows from the time since it started, so it needs no frame hook. Ranges are (min,
// max) drawn from the burst's own seeded generator, so runs repeat. Distances are canvas units.
class UIParticleBurst : public Graphic {
 public:
  UIParticleBurst() { raycastTarget = false; }
  void Reflect(FieldVisitor& v) override;
  static void ReflectMethods(MethodTable& m);
  void OnEnable() override;

  std::string sprite = "circle";
  int count = 16;
  Vector2 lifetime{0.6f, 1.0f};
  Vector2 speed{300, 600};
  float direction = 90;  // degrees, counter-clockwise from +x: 90 is up
  float spread = 360;    // degrees around direction
  float gravity = -900;
  Vector2 size{16, 28};
  Color endColor{1, 1, 1, 0};  // the colour (and alpha) at the end of a particle's life
  bool playOnEnable = false;
  bool unscaledTime = false;
  int seed = 1;

  void Play();
  void Stop();
  bool isPlaying() const;
  const Texture* mainTexture() const override;

 protected:
  void Populate(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) override;
  bool Changed() const override;

 private:
  struct Particle {
    Vector2 velocity;
    float lifetime, size;
  };
  double Now() const;

  std::vector<Particle> particles_;
  double startedAt_ = 0;
  uint32_t bursts_ = 0;
  double builtAt_ = -1;
  SpriteLookup lookup_;
};

}  // namespace engine
