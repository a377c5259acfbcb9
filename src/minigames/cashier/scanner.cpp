/*
 * Moves the scanner with the first touch and adds up the time its ray spends on the barcode. While
 * dragging is enabled, each Update either drags and scans or, with no finger down, glides back
 * towards the resting place, and then applies the bounds. Reaching the full time switches dragging
 * off and tells the listeners, so EnableDragging must be called before anything moves.
 */
#include "minigames/cashier/scanner.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace Pelko::Runtime {
namespace {

const engine::Color kScannedLight(0, 1, 0, 1);

}  // namespace

void Scanner::Reflect(engine::FieldVisitor& v) {
  v.Field("audioSource", audioSource);
  v.Field("progressAudio", progressAudio);
  v.Field("raycastOrigin", raycastOrigin);
  v.Field("meshRenderer", meshRenderer);
  v.Field("scanProgressImage", scanProgressImage);
  v.Field("inputSensitivity", inputSensitivity);
  v.Field("leftBound", leftBound);
  v.Field("rightBound", rightBound);
  v.Field("topBound", topBound);
  v.Field("bottomBound", bottomBound);
}

// The glide in Update returns to wherever the scanner stood when it was last enabled.
void Scanner::OnEnable() { _initialPosition = transform().position(); }

void Scanner::Update() {
  if (!_isDragging) return;
  // The first finger down; the mouse's button acts as one.
  const engine::Input& input = engine::Input::Current();
  const engine::Touch* touch = input.touchCount() > 0 ? &input.GetTouch(0) : nullptr;
  if (touch && touch->phase == engine::TouchPhase::Ended) touch = nullptr;
  // Restarts the reference point at each new touch, so the scanner does not jump by the distance
  // between two touches.
  if (touch && touch->phase == engine::TouchPhase::Began)
    _prevInputPosition = engine::Vector3(touch->position, 0);
  if (touch) {
    Drag(touch->position);
    Scan();
  } else {
    const float dt = engine::Runtime::Current().time().deltaTime();
    const engine::Vector3 position = transform().position();
    // Covers a share of the remaining way: 0.02 s moves it by 10%. The clamp keeps a long frame
    // from overshooting.
    transform().SetPosition(position +
                            (_initialPosition - position) * std::clamp(dt * kGlideRate, 0.0f, 1.0f));
  }
  ClampToBounds();
}

void Scanner::Drag(engine::Vector2 screenPosition) {
  const engine::Vector3 touch(screenPosition, 0);
  const engine::Vector3 delta = touch - _prevInputPosition;
  _prevInputPosition = touch;
  // At least 1, so the division in the move below cannot be by zero.
  const float width = static_cast<float>(std::max(1, engine::Screen::width()));
  const float height = static_cast<float>(std::max(1, engine::Screen::height()));
  // Moves by share of the screen, not by pixels: 108 pixels on a width of 1080 at sensitivity 0.3
  // is 0.03 units.
  transform().SetPosition(transform().position() + engine::Vector3(delta.x / width * inputSensitivity,
                                                                   delta.y / height * inputSensitivity, 0));
}

void Scanner::Scan() {
  const engine::Vector3 origin = raycastOrigin ? raycastOrigin->position() : transform().position();
  engine::RaycastHit hit;
  const bool onBarcode = engine::Physics::Raycast(origin, engine::Vector3(0, 0, 1), &hit) && hit.collider &&
                         hit.collider->gameObject().CompareTag(kBarcodeTag);
  if (!onBarcode) {
    // Leaving the barcode keeps _scanProgress, so the next pass continues from there.
    StopScanProgress();
    return;
  }
  if (_scanProgress == 0) onScanStart.Invoke();
  // Plays only on the first frame of a pass, not on each frame over the barcode.
  if (!_isScanning && progressAudio) progressAudio->Play();
  _isScanning = true;
  ProgressScan();
}

void Scanner::ClampToBounds() {
  engine::Vector3 position = transform().position();
  position.x = std::clamp(position.x, leftBound, rightBound);
  position.y = std::clamp(position.y, bottomBound, topBound);
  transform().SetPosition(position);
}

void Scanner::ProgressScan() {
  _scanProgress += engine::Runtime::Current().time().deltaTime();
  if (scanProgressImage) scanProgressImage->fillAmount = std::min(_scanProgress / kScanSeconds, 1.0f);
  if (_scanProgress < kScanSeconds) return;
  if (audioSource) audioSource->Play();
  // Cleared before the listeners run; Update then returns early, so completion is not announced
  // again.
  _isDragging = false;
  if (meshRenderer) meshRenderer->material()->SetColor(kScannedLight);
  onScanComplete.Invoke();
}

void Scanner::StopScanProgress() {
  if (progressAudio) progressAudio->Stop();
  _isScanning = false;
}

}  // namespace Pelko::Runtime
