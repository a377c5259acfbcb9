#pragma once

#include <string>

namespace engine {

enum class CameraBlendStyle { Cut, EaseInOut, Linear };

// How the brain moves from one virtual camera to the next.
struct CameraBlendDefinition {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float duration = 2;  // seconds; 0 is a cut whatever the style

  bool isCut() const { return style == CameraBlendStyle::Cut || duration <= 0; }
  // Weight of the incoming camera `elapsed` seconds into the blend, 0..1.
  float Weight(float elapsed) const {
    if (isCut() || elapsed >= duration) return 1;
    const float t = elapsed <= 0 ? 0 : elapsed / duration;
    return style == CameraBlendStyle::Linear ? t : t * t * (3 - 2 * t);
  }
};

// A blend for one pair of cameras, by object name; an empty name matches any camera.
struct CustomCameraBlend {
  std::string from, to;
  CameraBlendDefinition blend;
};

}  // namespace engine
