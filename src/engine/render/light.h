#pragma once

#include "engine/math/types.h"
#include "engine/scene/component.h"

namespace engine {

// A directional light shining along its transform's forward axis. The renderer uses the first
// active one (the brightest when there are several).
class Light : public Component {
 public:
  void Reflect(FieldVisitor& v) override;

  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 0.7f;

  static const Light* Main();
};

// Scene-wide lighting: the ambient colour added to every lit surface and a linear distance fog.
class RenderSettings {
 public:
  static inline Color ambientLight{0.5f, 0.52f, 0.58f, 1};
  static inline bool fog = false;
  static inline Color fogColor{0.75f, 0.82f, 0.9f, 1};
  static inline float fogStartDistance = 30;
  static inline float fogEndDistance = 120;
  // Darkening of the screen corners, 0 (none) to 1.
  static inline float vignette = 0;
};

// The colour a lit material shows for a surface normal (the shader computes the same, so tests
// can predict pixels).
struct LightingInputs {
  Vector3 lightDirection{0, -1, 0};  // where the light travels
  Color lightColor{0, 0, 0, 1};
  Color ambient;
  static LightingInputs Current();
};
Color ShadeLit(const Color& albedo, const Color& emission, const Vector3& normal, const LightingInputs& in);

}  // namespace engine
