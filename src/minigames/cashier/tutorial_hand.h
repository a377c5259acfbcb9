#pragma once

#include "engine/math/types.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Pelko::Runtime {

// A hand on the screen that shows a drag between two points of the world, over and over.
class TutorialHand : public engine::Component {
 public:
  static constexpr float kStrokeSeconds = 1.7f;

  void Show(const engine::Vector3& worldPosStart, const engine::Vector3& worldPosEnd);
  void Hide();

 private:
  engine::Tween stroke_;
};

}  // namespace Pelko::Runtime
