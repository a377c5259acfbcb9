#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/callback_list.h"
#include "engine/math/types.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace Pelko::Runtime {

// The hand scanner: dragged over the product, it scans while its ray meets the barcode and
// completes after one second over it, in any number of passes.
class Scanner : public engine::Component {
 public:
  static constexpr float kScanSeconds = 1;
  static constexpr float kGlideRate = 5;  // per second, back to where it rests
  static constexpr const char* kBarcodeTag = "Barcode";

  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;

  void EnableDragging() { _isDragging = true; }
  void ProgressScan();
  void StopScanProgress();

  bool isDragging() const { return _isDragging; }
  float scanProgress() const { return _scanProgress; }
  bool isScanning() const { return _isScanning; }

  engine::CallbackList<> onScanComplete;
  engine::CallbackList<> onScanStart;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioSource> progressAudio;
  engine::Ref<engine::Transform> raycastOrigin;
  // The scan light: here a part of its own, so its only material is the one that turns green.
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::Image> scanProgressImage;
  float inputSensitivity = 0.3f;
  float leftBound = -1.5f;
  float rightBound = 1.5f;
  float topBound = 1.5f;
  float bottomBound = -1.5f;

 private:
  void Drag(engine::Vector2 screenPosition);
  void Scan();
  void ClampToBounds();

  engine::Vector3 _initialPosition{0};
  engine::Vector3 _prevInputPosition{0};
  bool _isDragging = false;
  float _scanProgress = 0;
  bool _isScanning = false;
};

}  // namespace Pelko::Runtime
