/*
 * Shows a hand gliding between two world points, projected to the screen, until it is hidden.
 */
#include "minigames/cashier/tutorial_hand.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace Pelko::Runtime {

void TutorialHand::Show(const engine::Vector3& worldPosStart, const engine::Vector3& worldPosEnd) {
  gameObject().SetActive(true);
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  // Under a screen-space canvas world space is screen pixels.
  const engine::Vector3 start = camera->WorldToScreenPoint(worldPosStart);
  const engine::Vector3 end = camera->WorldToScreenPoint(worldPosEnd);
  // The stroke loops without end, so an earlier one must be stopped before the hand is placed, or
  // both would move it.
  stroke_.Kill();
  transform().SetPosition(engine::Vector3(start.x, start.y, 0));
  stroke_ = engine::Tweens::Move(transform(), engine::Vector3(end.x, end.y, 0), kStrokeSeconds)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Restart);
}

void TutorialHand::Hide() {
  // Ends the endless tween as well as hiding the object.
  stroke_.Kill();
  gameObject().SetActive(false);
}

}  // namespace Pelko::Runtime
