#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/render/figure_animator.h"
#include "engine/scene/component.h"

namespace showcase {

// Keeps the FigureAnimator on its object (or below it) playing one state: a looping state is
// simply held; a one-shot state (a wave) is played again `pause` seconds after each end.
class FigureDemo : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  std::string state = "idle";
  float pause = 1;

 private:
  engine::Ref<engine::FigureAnimator> animator_;
  float replayIn_ = -1;  // seconds until the one-shot plays again; negative: not waiting
};

}  // namespace showcase
