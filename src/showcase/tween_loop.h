#pragma once

#include <string>

#include "engine/math/types.h"
#include "engine/scene/component.h"

namespace showcase {

// Swings properties of its object's widgets, renderer or bulge to a value and back for ever,
// through the tween shortcuts. Each property is left alone unless asked for (a negative number
// or a switch that is off).
class TweenLoop : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;

  float duration = 1;  // one way
  std::string ease = "InOutSine";
  float fill = -1;   // an Image's fill amount
  float alpha = -1;  // a CanvasGroup's alpha, else a graphic's
  bool recolor = false;
  engine::Color color = engine::Color::White();  // a graphic's colour
  bool glow = false;
  engine::Color emission = engine::Color::Black();  // the renderer's own material's emission
  float bulge = -1;  // a MeshBulge's factor
};

}  // namespace showcase
